/*
 * Measures a stretch of the running process and hands the figures to a parent process. The Stretch
 * constructor resets the kernel's peak resident counter, then records resident memory, this
 * thread's CPU time and minor faults, and the wall clock; finish reads them again and stores the
 * differences. report prints the figures as name=value lines, and runMeasuring runs this same
 * program as a child and parses those lines back.
 */
#include "ProcessMeasure.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace bench {

namespace {

// A "VmRSS:" or "VmHWM:" line of /proc/self/status, in bytes.
double statusBytes(const char* key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    // The kernel gives these in kB, so "VmRSS:   2048 kB" becomes 2048 × 1024 = 2097152 bytes; a
    // missing key or unreadable file gives 0.
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(qsizetype(std::strlen(key))).trimmed().split(' ').front().toDouble() * 1024;
    return 0;
}

// Starts the peak resident size afresh from the current one.
void resetPeak()
{
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    // Writing "5" to clear_refs sets VmHWM back to the current VmRSS. If the file cannot be
    // opened, the peak keeps counting from process start.
    if (clearRefs.open(QIODevice::WriteOnly))
        clearRefs.write("5");
}

double wallSeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

struct rusage threadUsage()
{
    struct rusage usage {};
    getrusage(RUSAGE_THREAD, &usage);
    return usage;
}

double cpuSeconds(const struct rusage& usage)
{
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

} // namespace

Stretch::Stretch()
{
    // The reset comes before the start is read, so peakBytes counts only growth within the
    // stretch.
    resetPeak();
    residentStart_ = statusBytes("VmRSS:");
    const struct rusage usage = threadUsage();
    faultsStart_ = usage.ru_minflt;
    cpuStart_ = cpuSeconds(usage);
    wallStart_ = wallSeconds();
}

void Stretch::finish(Figures& figures) const
{
    const double wall = wallSeconds();
    const struct rusage usage = threadUsage();
    figures["seconds"] = wall - wallStart_;
    figures["cpuSeconds"] = cpuSeconds(usage) - cpuStart_;
    figures["minorFaults"] = double(usage.ru_minflt - faultsStart_);
    figures["peakBytes"] = statusBytes("VmHWM:") - residentStart_;
    figures["heldBytes"] = statusBytes("VmRSS:") - residentStart_;
}

void report(const Figures& figures)
{
    for (const auto& [name, value] : figures)
        std::printf("%s=%.17g\n", name.c_str(), value);
    std::fflush(stdout);
}

Figures runMeasuring(const QStringList& arguments)
{
    QProcess process;
    // Only standard output is captured for parsing; the child's errors go straight to this
    // process's stderr.
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QCoreApplication::applicationFilePath(), arguments);
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        std::fprintf(stderr, "the measuring process %s failed\n", qPrintable(arguments.join(u' ')));
        std::exit(1);
    }
    Figures figures;
    for (const QByteArray& line : process.readAllStandardOutput().split('\n')) {
        const qsizetype equals = line.indexOf('=');
        // Lines without '=', or starting with it, are skipped, so stray output does not become a
        // figure.
        if (equals > 0)
            figures[line.left(equals).toStdString()] = line.mid(equals + 1).toDouble();
    }
    return figures;
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    // An even count averages the two middle values, so {1,3,5,9} gives 4.
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

} // namespace bench
