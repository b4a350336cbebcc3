#pragma once
// The jobs a test's scheduler has had for a queue, asked of the scheduler itself (its socket, not
// a proxy in front of it): their states, their attributes as the scheduler keeps them, and the
// document each held (the scheduler of scripts/with-print-queue.sh keeps it in its spool folder).
#include <QByteArray>
#include <QDir>
#include <QMap>
#include <QString>
#include <QtGlobal>

#include <algorithm>
#include <vector>

#include <cups/cups.h>

namespace testsupport {

struct SchedulerJob {
    int id = 0;
    ipp_jstate_t state = IPP_JSTATE_PENDING;
    // Its document, as the scheduler keeps it; the file is not there for a job without one.
    QString document;
};

class Scheduler {
public:
    // The scheduler at `address` (a socket's path, or "host:port").
    explicit Scheduler(const QByteArray& address)
    {
        const qsizetype colon = address.lastIndexOf(':');
        const bool tcp = colon > 0 && !address.startsWith('/');
        http_ = httpConnect2(tcp ? address.left(colon).constData() : address.constData(),
                             tcp ? address.mid(colon + 1).toInt() : 0, nullptr, AF_UNSPEC, HTTP_ENCRYPTION_NEVER, 1, 30000,
                             nullptr);
    }
    // The scheduler CUPS_SERVER names now.
    Scheduler()
        : Scheduler(qgetenv("CUPS_SERVER"))
    {
    }
    ~Scheduler() { httpClose(http_); }
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    bool connected() const { return http_ != nullptr; }

    // The jobs of `queue`, done or not, first to last.
    std::vector<SchedulerJob> jobs(const QString& queue) const
    {
        std::vector<SchedulerJob> found;
        cups_job_t* list = nullptr;
        const int count = http_ ? cupsGetJobs2(http_, &list, queue.toUtf8().constData(), 0, CUPS_WHICHJOBS_ALL) : 0;
        for (int i = 0; i < count; ++i)
            found.push_back({list[i].id, list[i].state, documentOf(list[i].id)});
        cupsFreeJobs(count, list);
        std::sort(found.begin(), found.end(), [](const SchedulerJob& a, const SchedulerJob& b) { return a.id < b.id; });
        return found;
    }

    // The job's attributes as the scheduler keeps them, each as IPP writes its values ("copies":
    // "2", "media": "iso_a4_210x297mm").
    QMap<QString, QString> attributes(int id) const
    {
        QMap<QString, QString> found;
        ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
        const QByteArray uri = "ipp://localhost/jobs/" + QByteArray::number(id);
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri.constData());
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "all");
        if (!http_) {
            ippDelete(request);
            return found;
        }
        ipp_t* response = cupsDoRequest(http_, request, "/");
        for (ipp_attribute_t* a = response ? ippFirstAttribute(response) : nullptr; a; a = ippNextAttribute(response)) {
            if (!ippGetName(a) || ippGetGroupTag(a) != IPP_TAG_JOB)
                continue;
            char value[2048];
            ippAttributeString(a, value, sizeof(value));
            found.insert(QString::fromUtf8(ippGetName(a)), QString::fromUtf8(value));
        }
        ippDelete(response);
        return found;
    }

    static QString documentOf(int id)
    {
        return QDir(qEnvironmentVariable("CUPS_SERVERROOT"))
            .filePath(QStringLiteral("spool/d%1-001").arg(id, 5, 10, QLatin1Char('0')));
    }

private:
    http_t* http_ = nullptr;
};

} // namespace testsupport
