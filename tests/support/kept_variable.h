#pragma once
// An environment variable as it was, put back when this goes.
#include <QByteArray>
#include <QtGlobal>

namespace testsupport {

class KeptVariable {
public:
    explicit KeptVariable(const char* name)
        : name_(name)
        , value_(qgetenv(name))
        , wasSet_(qEnvironmentVariableIsSet(name))
    {
    }
    // Kept, and set to `value` meanwhile.
    KeptVariable(const char* name, const QByteArray& value)
        : KeptVariable(name)
    {
        qputenv(name, value);
    }
    ~KeptVariable()
    {
        if (wasSet_)
            qputenv(name_, value_);
        else
            qunsetenv(name_);
    }
    KeptVariable(const KeptVariable&) = delete;
    KeptVariable& operator=(const KeptVariable&) = delete;

private:
    const char* name_;
    QByteArray value_;
    bool wasSet_;
};

} // namespace testsupport
