#include "platform/ui/cups_destinations.h"

#include "platform/ui/print_system.h"

#include <QtGlobal>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <cups/cups.h>
#include <cups/pwg.h>
#include <sys/socket.h>

namespace platform {

namespace {

// A connection of a question's own to the scheduler libcups is set to (CUPS_SERVER, the client's
// configuration), made as libcups makes its own. Where the question is stopped before its point of
// no return, or given up, the connection is shut: whatever libcups waits for on it then fails at
// once. A connection that a scheduler does not take at once is tried again, a second at a time,
// until it is made or the question is to stop; one refused is not.
class Connection {
public:
    explicit Connection(PrintSystemCall* call)
        : call_(call)
    {
        using Clock = std::chrono::steady_clock;
        constexpr int kAttemptMs = 1000;
        for (;;) {
            const auto tried = Clock::now();
            http_ = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, kAttemptMs, nullptr);
            const bool timedOut = Clock::now() - tried >= std::chrono::milliseconds(kAttemptMs);
            if (http_ || !timedOut || (call_ && call_->stopped()))
                break;
        }
        if (http_ && call_)
            registration_ = call_->whenInterrupted([fd = httpGetFd(http_)] { ::shutdown(fd, SHUT_RDWR); });
    }
    ~Connection()
    {
        if (call_)
            call_->withdraw(registration_);
        if (http_)
            httpClose(http_);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    http_t* get() const { return http_; }

private:
    PrintSystemCall* call_;
    http_t* http_ = nullptr;
    int registration_ = 0;
};

QString nameOf(const cups_dest_t& dest)
{
    QString name = QString::fromUtf8(dest.name);
    if (dest.instance)
        name += u'/' + QString::fromUtf8(dest.instance);
    return name;
}

// A destination the print system knows, asked for by name ("Office/draft": the queue "Office" with
// the options the user keeps as "draft"); none for one it does not know. Found among all of them:
// libcups's question for one by name asks anew on a connection not the question's own where the
// first answer fails, which a question that stops would then wait for.
class NamedDest {
public:
    NamedDest(http_t* http, const QString& printerName)
    {
        if (!http)
            return;
        const qsizetype slash = printerName.indexOf(u'/');
        const QByteArray queue = (slash < 0 ? printerName : printerName.left(slash)).toUtf8();
        const QByteArray instance = slash < 0 ? QByteArray() : printerName.mid(slash + 1).toUtf8();
        count_ = cupsGetDests2(http, &dests_);
        dest_ = cupsGetDest(queue.constData(), instance.isEmpty() ? nullptr : instance.constData(), count_, dests_);
    }
    ~NamedDest() { cupsFreeDests(count_, dests_); }
    NamedDest(const NamedDest&) = delete;
    NamedDest& operator=(const NamedDest&) = delete;
    cups_dest_t* get() const { return dest_; }

private:
    int count_ = 0;
    cups_dest_t* dests_ = nullptr;
    cups_dest_t* dest_ = nullptr;
};

// What the print system says a destination supports (its papers among it); none when it says
// nothing.
class DestInfo {
public:
    DestInfo(http_t* http, cups_dest_t* dest)
        : info_(http && dest ? cupsCopyDestInfo(http, dest) : nullptr)
    {
    }
    ~DestInfo()
    {
        if (info_)
            cupsFreeDestInfo(info_);
    }
    DestInfo(const DestInfo&) = delete;
    DestInfo& operator=(const DestInfo&) = delete;
    cups_dinfo_t* get() const { return info_; }

private:
    cups_dinfo_t* info_;
};

QSizeF millimetres(int width, int length)
{
    return {width / 100.0, length / 100.0};
}

// A paper of the print system (hundredths of millimetres) and the printer's margins on it.
PrinterPaper paperOf(const cups_size_t& size)
{
    std::optional<QSizeF> standard;
    if (const pwg_media_t* named = pwgMediaForPWG(size.media))
        standard = millimetres(named->width, named->length);
    return readPaper(millimetres(size.width, size.length),
                     QMarginsF(size.left / 100.0, size.top / 100.0, size.right / 100.0, size.bottom / 100.0), standard);
}

// The printer's paper that is `paper` (millimetres, portrait), up to the rounding of a paper's size.
std::optional<cups_size_t> mediaFor(http_t* http, cups_dest_t* dest, cups_dinfo_t* info, const QSizeF& paper)
{
    cups_size_t size{};
    if (!http || !dest || !info
        || !cupsGetDestMediaBySize(http, dest, info, qRound(paper.width() * 100), qRound(paper.height() * 100),
                                   CUPS_MEDIA_FLAGS_DEFAULT, &size))
        return std::nullopt;
    // The print system offers the nearest of its papers: one a millimetre wider is another paper.
    if (!samePaper(paperOf(size).paper, paper))
        return std::nullopt;
    return size;
}

// The size of a paper named as the print system names papers (its own names, the older ones,
// a printer description's: "iso_a4_210x297mm", "a4", "Letter", "Custom.210x297mm"); none for a
// name that names no size (a tray, a kind of paper).
std::optional<QSizeF> sizeNamed(const char* name)
{
    const pwg_media_t* media = pwgMediaForPWG(name);
    if (!media)
        media = pwgMediaForLegacy(name);
    if (!media)
        media = pwgMediaForPPD(name);
    if (!media || media->width <= 0 || media->length <= 0)
        return std::nullopt;
    const QSizeF size = millimetres(media->width, media->length);
    return size.width() > size.height() ? size.transposed() : size;
}

// The first size a setting's value names ("A4", "Letter,Upper": a size with a tray).
std::optional<QSizeF> sizeIn(const std::string& value)
{
    for (const QByteArray& part : QByteArray::fromStdString(value).split(','))
        if (const std::optional<QSizeF> size = sizeNamed(part.trimmed().constData()))
            return size;
    return std::nullopt;
}

// The settings that name a job's paper: the job's own, and a printer description's.
constexpr const char* kPaperSettings[] = {"media", "PageSize", "PageRegion"};

bool namesPaper(const std::string& option)
{
    return std::any_of(std::begin(kPaperSettings), std::end(kPaperSettings),
                       [&](const char* setting) { return option == setting; });
}

// The options the user's settings keep for `dest`, as lpoptions keeps them: in the server's file
// (for every user) and the user's own, each for the queue and for an instance of it. Each over the
// ones before it: the server's for the queue, the user's for the queue, then the instance's. The
// queue's own defaults are none of them: the scheduler applies those to a job that does not say
// otherwise.
std::map<std::string, std::string> userOptions(const cups_dest_t& dest)
{
    const char* serverRoot = std::getenv("CUPS_SERVERROOT");
    const char* home = std::getenv("HOME");
    std::vector<std::string> files{std::string(serverRoot && *serverRoot ? serverRoot : "/etc/cups") + "/lpoptions"};
    if (home && *home)
        files.push_back(std::string(home) + "/.cups/lpoptions");
    std::map<std::string, std::string> queue, instance;
    for (const std::string& file : files) {
        std::ifstream in(file);
        std::string line;
        while (std::getline(in, line)) {
            // "Dest Office/draft copies=2 sides=two-sided-long-edge", or "Default ..." for the
            // user's default printer.
            std::istringstream words(line);
            std::string kind, name;
            words >> kind >> name;
            if (qstricmp(kind.c_str(), "Dest") != 0 && qstricmp(kind.c_str(), "Default") != 0)
                continue;
            const std::size_t slash = name.find('/');
            const std::string queueName = name.substr(0, slash);
            const std::string instanceName = slash == std::string::npos ? std::string() : name.substr(slash + 1);
            if (qstricmp(queueName.c_str(), dest.name) != 0)
                continue;
            const bool forInstance = !instanceName.empty();
            if (forInstance && (!dest.instance || qstricmp(instanceName.c_str(), dest.instance) != 0))
                continue;
            std::string rest;
            std::getline(words, rest);
            cups_option_t* options = nullptr;
            const int count = cupsParseOptions(rest.c_str(), 0, &options);
            for (int i = 0; i < count; ++i)
                (forInstance ? instance : queue)[options[i].name] = options[i].value;
            cupsFreeOptions(count, options);
        }
    }
    for (const auto& [name, value] : instance)
        queue[name] = value;
    return queue;
}

// The paper the user's settings for `dest` name.
std::optional<QSizeF> paperSetByUser(const cups_dest_t* dest)
{
    if (!dest)
        return std::nullopt;
    const std::map<std::string, std::string> options = userOptions(*dest);
    for (const char* setting : kPaperSettings)
        if (const auto it = options.find(setting); it != options.end())
            if (const std::optional<QSizeF> size = sizeIn(it->second))
                return size;
    return std::nullopt;
}

// The paper a destination prints on unless told otherwise: the one the user's settings name,
// where the printer has it, else the queue's default; A4 and no margins where the print system
// says none.
PrinterPaper defaultPaperOf(http_t* http, cups_dest_t* dest)
{
    const DestInfo info(http, dest);
    if (!info.get())
        return {};
    if (const std::optional<QSizeF> set = paperSetByUser(dest))
        if (const std::optional<cups_size_t> size = mediaFor(http, dest, info.get(), *set))
            return paperOf(*size);
    // The queue's own: libcups's default paper of a destination is Letter where the user's
    // settings name none and the printer has Letter, whatever the queue's default.
    cups_size_t size{};
    char media[256] = "";
    if (ipp_attribute_t* queueDefault = cupsFindDestDefault(http, dest, info.get(), "media"))
        ippAttributeString(queueDefault, media, sizeof(media));
    if ((media[0] && cupsGetDestMediaByName(http, dest, info.get(), media, CUPS_MEDIA_FLAGS_DEFAULT, &size))
        || cupsGetDestMediaDefault(http, dest, info.get(), CUPS_MEDIA_FLAGS_DEFAULT, &size))
        return paperOf(size);
    return {};
}

// The options a job for `dest` carries: the user's (userOptions) but for the paper, which is
// `media`.
class JobOptions {
public:
    JobOptions(const cups_dest_t& dest, const char* media)
    {
        for (const auto& [name, value] : userOptions(dest))
            if (!namesPaper(name))
                count_ = cupsAddOption(name.c_str(), value.c_str(), count_, &options_);
        count_ = cupsAddOption("media", media, count_, &options_);
    }
    ~JobOptions() { cupsFreeOptions(count_, options_); }
    JobOptions(const JobOptions&) = delete;
    JobOptions& operator=(const JobOptions&) = delete;

    // Puts them into a job's request.
    void encode(ipp_t* request) const
    {
        cupsEncodeOptions2(request, count_, options_, IPP_TAG_OPERATION);
        cupsEncodeOptions2(request, count_, options_, IPP_TAG_JOB);
    }

private:
    int count_ = 0;
    cups_option_t* options_ = nullptr;
};

// An IPP request, deleted when it goes.
class Request {
public:
    explicit Request(ipp_t* request)
        : request_(request)
    {
    }
    ~Request() { ippDelete(request_); }
    Request(const Request&) = delete;
    Request& operator=(const Request&) = delete;
    ipp_t* get() const { return request_; }

private:
    ipp_t* request_;
};

} // namespace

PrinterChoice printerChoice(PrintSystemCall* call)
{
    PrinterChoice choice;
    const Connection connection(call);
    if (!connection.get())
        return choice;
    cups_dest_t* dests = nullptr;
    const int count = cupsGetDests2(connection.get(), &dests);
    cups_dest_t* shown = count > 0 ? &dests[0] : nullptr;
    for (int i = 0; i < count; ++i) {
        choice.names << nameOf(dests[i]);
        if (dests[i].is_default && !shown->is_default)
            shown = &dests[i];
    }
    if (shown) {
        choice.shown = nameOf(*shown);
        choice.paper = defaultPaperOf(connection.get(), shown);
    }
    cupsFreeDests(count, dests);
    return choice;
}

PrinterPaper printerPaper(const QString& printerName, PrintSystemCall* call)
{
    const Connection connection(call);
    const NamedDest dest(connection.get(), printerName);
    return dest.get() ? defaultPaperOf(connection.get(), dest.get()) : PrinterPaper();
}

struct PrintDestination::Asked {
    Asked(const QString& printerName, PrintSystemCall& call)
        : connection(&call)
        , dest(connection.get(), printerName)
        , info(connection.get(), dest.get())
    {
    }
    Connection connection;
    NamedDest dest;
    DestInfo info;
};

PrintDestination::PrintDestination(const QString& printerName, PrintSystemCall& call)
    : asked_(std::make_unique<Asked>(printerName, call))
{
}

PrintDestination::~PrintDestination() = default;

bool PrintDestination::known() const
{
    return asked_->dest.get() && asked_->info.get();
}

bool PrintDestination::accepting() const
{
    const cups_dest_t* dest = asked_->dest.get();
    const char* accepting = dest ? cupsGetOption("printer-is-accepting-jobs", dest->num_options, dest->options) : nullptr;
    return !accepting || qstrcmp(accepting, "false") != 0;
}

bool PrintDestination::halted() const
{
    const cups_dest_t* dest = asked_->dest.get();
    const char* state = dest ? cupsGetOption("printer-state", dest->num_options, dest->options) : nullptr;
    return state && QByteArray(state).toInt() == IPP_PSTATE_STOPPED;
}

std::optional<PrinterPaper> PrintDestination::paper(const QSizeF& paper) const
{
    const std::optional<cups_size_t> size = mediaFor(asked_->connection.get(), asked_->dest.get(), asked_->info.get(), paper);
    if (!size)
        return std::nullopt;
    return paperOf(*size);
}

std::optional<QSizeF> PrintDestination::paperSetByUser() const
{
    return platform::paperSetByUser(asked_->dest.get());
}

PrintDestination::Handed PrintDestination::hand(const QByteArray& document, const QSizeF& paper, PrintSystemCall& call)
{
    http_t* const http = asked_->connection.get();
    cups_dest_t* const dest = asked_->dest.get();
    const std::optional<cups_size_t> media = mediaFor(http, dest, asked_->info.get(), paper);
    if (!media || document.isEmpty())
        return Handed::Failed;
    if (call.stopped())
        return Handed::Stopped;

    // The queue's address as the scheduler gives it ("ipp://server/printers/Office"), and the
    // place on the scheduler it is posted to.
    const char* uri = cupsGetOption("printer-uri-supported", dest->num_options, dest->options);
    const QByteArray queueUri = uri ? QByteArray(uri) : "ipp://localhost/printers/" + QByteArray(dest->name);
    char scheme[32], user[256], host[256], resource[1024];
    int port = 0;
    if (httpSeparateURI(HTTP_URI_CODING_ALL, queueUri.constData(), scheme, sizeof(scheme), user, sizeof(user), host,
                        sizeof(host), &port, resource, sizeof(resource))
        < HTTP_URI_STATUS_OK)
        return Handed::Failed;

    const Request request(ippNewRequest(IPP_OP_PRINT_JOB));
    ippAddString(request.get(), IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, queueUri.constData());
    ippAddString(request.get(), IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    ippAddString(request.get(), IPP_TAG_OPERATION, IPP_TAG_MIMETYPE, "document-format", nullptr, CUPS_FORMAT_PDF);
    JobOptions(*dest, media->media).encode(request.get());

    // Stated in full, the length lets the scheduler read the document as it comes: a document
    // sent in chunks has the scheduler wait for each chunk's framing, and a slow network that
    // brings a chunk's parts a second apart has it take the document as ended, or the request as
    // broken.
    const std::size_t length = ippLength(request.get()) + std::size_t(document.size());
    if (cupsSendRequest(http, request.get(), resource, length) != HTTP_STATUS_CONTINUE)
        return call.stopped() ? Handed::Stopped : Handed::Failed;
    constexpr qsizetype kBlock = 65536;
    for (qsizetype at = 0; at < document.size(); at += kBlock) {
        const qsizetype block = std::min(kBlock, document.size() - at);
        if (at + block == document.size()) {
            // The last of it: from here the job is the scheduler's.
            if (!call.commit())
                return Handed::Stopped;
        }
        const http_status_t written = cupsWriteRequestData(http, document.constData() + at, std::size_t(block));
        if (written == HTTP_STATUS_CONTINUE)
            continue;
        if (at + block < document.size())
            return call.stopped() ? Handed::Stopped : Handed::Failed;
        // The last of it may have gone in part or whole; an answer that came already is read below.
        if (written == HTTP_STATUS_ERROR)
            return Handed::NotKnown;
    }
    ipp_t* response = cupsGetResponse(http, resource);
    const bool printed = response && ippGetStatusCode(response) <= IPP_STATUS_OK_EVENTS_COMPLETE;
    const bool answered = response != nullptr;
    ippDelete(response);
    return printed ? Handed::Whole : answered ? Handed::Failed : Handed::NotKnown;
}

} // namespace platform
