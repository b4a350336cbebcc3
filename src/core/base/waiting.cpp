#include "core/base/waiting.h"

#include "core/base/globals.h"
#include "platform/dialogs.h"
#include "platform/process.h"

#include <QFileInfo>
#include <QProcess>

#include <algorithm>

void Delay(int Millisekunden)
{
    if (Millisekunden > 0)
        platform::waitWithEvents(Millisekunden);
    else
        platform::processPendingEvents();
}

void Process_Message(int& WZahl, int WStep, int WCount)
{
    WZahl += WCount;
    if (WZahl >= WStep) {
        WZahl = 0;
        platform::processPendingEvents();
    }
}

bool Ist_Objekt_vorhanden(const QString& Datei)
{
    return !Datei.isEmpty() && QFileInfo(Datei).isFile();
}

bool ExecAndWait(const QString& ExecuteFile, const QString& ParamString)
{
    if (!Ist_Objekt_vorhanden(ExecuteFile)) {
        // The bare name, whichever separator the caller used.
        const qsizetype cut = std::max(ExecuteFile.lastIndexOf(u'/'), ExecuteFile.lastIndexOf(u'\\'));
        QString text = vExecAndWaitErrorMSG;
        const qsizetype at = text.indexOf(u"&1");
        if (at >= 0)
            text.replace(at, 2, ExecuteFile.mid(cut + 1));
        platform::dialogs().message(QStringLiteral(" E R R O R "), text);
        return false;
    }
    // The absolute path, so that the file checked is the file run (a bare name is never
    // looked up in PATH).
    const platform::ProcessOutcome outcome =
        platform::startAndWait(QFileInfo(ExecuteFile).absoluteFilePath(), QProcess::splitCommand(ParamString),
                               [] { return PGM_End; });
    return outcome != platform::ProcessOutcome::FailedToStart;
}
