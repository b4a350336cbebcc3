#pragma once
// The printout form opened as the print selection opens it, and closed again.
#include "printout/ui/form008.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTest>
#include <gtest/gtest.h>

namespace testsupport {

// Shown, and its document composed.
inline TForm008* openPrintoutForm()
{
    auto* form = new TForm008;
    form->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(form));
    EXPECT_TRUE(QTest::qWaitFor([&] { return form->compositions() == 1; }, 10000));
    return form;
}

// Closed, and gone.
inline void closePrintoutForm(TForm008* form)
{
    form->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace testsupport
