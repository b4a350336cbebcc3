#pragma once
// The printout form opened as the print selection opens it, and closed again; printing there and
// on a printer of the print system, waited for as the user waits for it.
#include "platform/ui/print_job.h"
#include "printout/ui/form008.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <optional>

namespace testsupport {

// How long a test waits for the print system's answer: far more than it takes on a busy machine.
constexpr int kPrintSystemAnswerMs = 60000;

// Shown, its document composed and its printers listed.
inline TForm008* openPrintoutForm()
{
    auto* form = new TForm008;
    form->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(form));
    EXPECT_TRUE(QTest::qWaitFor([&] { return form->compositions() == 1 && form->printersListed(); }, kPrintSystemAnswerMs));
    return form;
}

// Closed, and gone.
inline void closePrintoutForm(TForm008* form)
{
    form->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The entry chosen in the printer list, and the printer's paper known (Print waits for it).
inline void choosePrinter(TForm008* form, const QString& entry)
{
    const int index = form->printers()->findText(entry);
    EXPECT_GE(index, 0) << entry.toStdString() << " listed";
    form->printers()->setCurrentIndex(index);
    EXPECT_TRUE(QTest::qWaitFor([&] { return form->button(QStringLiteral("Button02"))->isEnabled(); }, kPrintSystemAnswerMs))
        << "the paper of " << entry.toStdString() << " known";
}

// Print pressed, and the job handed over or refused.
inline void pressPrint(TForm008* form)
{
    QTest::mouseClick(form->button(QStringLiteral("Button02")), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !form->printing(); }, kPrintSystemAnswerMs)) << "the job handed over";
}

// The pages printed on the named printer of the print system as the printout form prints them:
// whether they were sent, and what the user is told (`told`).
inline bool printOnPrinter(const platform::PageCanvas& canvas, const QString& printer, QString* told = nullptr)
{
    QObject context;
    std::optional<platform::PrintOutcome> done;
    platform::printDocument(canvas, printer, &context, [&](const platform::PrintOutcome& outcome) { done = outcome; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return done.has_value(); }, kPrintSystemAnswerMs)) << "the print system answered";
    if (told)
        *told = done ? done->text : QString();
    return done && done->kind == platform::PrintOutcome::Sent;
}

} // namespace testsupport
