#pragma once

#include <QString>
#include <QStringList>

#include <map>
#include <string>
#include <vector>

namespace bench {

// Each measurement runs in a process of its own, so that one reader's memory and page faults never count
// for another's; the parent runs them in turns and takes medians.

// Figures a measuring process reports, by name.
using Figures = std::map<std::string, double>;

// A measured stretch of the calling process: wall time, this thread's CPU time, page faults, and resident
// memory (at the start, at the end, and the peak in between).
class Stretch {
public:
    Stretch();
    // Adds the stretch's figures: seconds, cpuSeconds, minorFaults, peakBytes and heldBytes (resident
    // memory above the start, at the peak and at the end).
    void finish(Figures& figures) const;

private:
    double wallStart_;
    double cpuStart_;
    long faultsStart_;
    double residentStart_;
};

// Writes the figures to standard output for the parent.
void report(const Figures& figures);

// Runs this program with the arguments and reads back the figures it reports; exits on failure.
Figures runMeasuring(const QStringList& arguments);

double median(std::vector<double> values);

} // namespace bench
