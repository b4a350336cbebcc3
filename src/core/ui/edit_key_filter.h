#pragma once
// Applies Edit_Key to what is typed into a QLineEdit: refused characters are swallowed (with a
// beep), changed ones are inserted in their changed form. Text committed by an input method is
// filtered the same way. Navigation, editing and shortcut keys pass untouched.
#include <QObject>
#include <QString>

class QLineEdit;

namespace core {

class EditKeyFilter : public QObject {
    Q_OBJECT
public:
    explicit EditKeyFilter(const QString& keyType, QObject* parent = nullptr);

    // Installs a filter of `keyType` on `edit`, owned by it.
    static EditKeyFilter* install(QLineEdit* edit, const QString& keyType);

    QString keyType() const { return keyType_; }
    void setKeyType(const QString& keyType) { keyType_ = keyType; }

    // Every character of `text` through Edit_Key; refused ones dropped.
    QString filtered(const QString& text) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString keyType_;
};

} // namespace core
