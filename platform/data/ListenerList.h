#pragma once

#include <algorithm>
#include <vector>

namespace data {

// The listeners a notifier tells, told in the order they were added. Telling copies nothing, as it
// happens on every move of the current record; instead the list copes with being changed while it tells:
//   - a listener removed before its turn (it detached or was destroyed) is not told;
//   - a listener added meanwhile is told from the next notice on;
//   - a notice given while one is being told (a listener moved the dataset) tells the whole list at once,
//     and the outer notice then goes on with the listeners after the one it was telling;
//   - a list destroyed while it tells (a listener destroyed the notifier) stops telling.
template <class Listener>
class ListenerList {
public:
    ListenerList() = default;
    ListenerList(const ListenerList&) = delete;
    ListenerList& operator=(const ListenerList&) = delete;
    ~ListenerList()
    {
        for (Pass* pass = innermost_; pass; pass = pass->outer)
            pass->listAlive = false;
    }

    void add(Listener* listener) { listeners_.push_back(listener); }

    void remove(Listener* listener)
    {
        const auto found = std::find(listeners_.begin(), listeners_.end(), listener);
        if (found == listeners_.end())
            return;
        // While telling, the places of the others must stay where the passes under way expect them.
        if (innermost_) {
            *found = nullptr;
            removedWhileTelling_ = true;
        } else {
            listeners_.erase(found);
        }
    }

    template <class Tell>
    void tellEach(Tell tell)
    {
        Pass pass(*this);
        const std::size_t count = listeners_.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (Listener* listener = listeners_[i])
                tell(*listener);
            if (!pass.listAlive)
                return;
        }
    }

private:
    // One notice being told; passes nest when a listener causes another notice.
    struct Pass {
        explicit Pass(ListenerList& owner) : list(owner), outer(owner.innermost_) { owner.innermost_ = this; }
        ~Pass()
        {
            if (!listAlive)
                return;
            list.innermost_ = outer;
            if (!outer && list.removedWhileTelling_)
                list.dropRemoved();
        }
        Pass(const Pass&) = delete;
        Pass& operator=(const Pass&) = delete;

        ListenerList& list;
        Pass* outer;
        bool listAlive = true;
    };

    void dropRemoved()
    {
        listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), nullptr), listeners_.end());
        removedWhileTelling_ = false;
    }

    std::vector<Listener*> listeners_;
    Pass* innermost_ = nullptr;
    bool removedWhileTelling_ = false;
};

} // namespace data
