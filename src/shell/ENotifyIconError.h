#pragma once

#include <QString>
#include <stdexcept>

// Raised when the shell refuses a notify-icon call. Callers of the property setters that
// reach the shell (Visible, Title, Icon, ...) catch it where they make the change.
class ENotifyIconError : public std::runtime_error
{
public:
    explicit ENotifyIconError(const QString &AMessage)
        : std::runtime_error(AMessage.toStdString()), FMessage(AMessage)
    {
    }
    const QString &Message() const { return FMessage; }

private:
    QString FMessage;
};
