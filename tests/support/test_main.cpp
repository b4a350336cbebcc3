// Test entry: an application object and the German locale the tests pin. The programs that test
// logic get a QCoreApplication (or a QGuiApplication where fonts are measured), so they neither
// link nor start the widget library; the form tests get a QApplication.
#include "platform/locale.h"
#include <gtest/gtest.h>

#if defined(VANTIKO_TEST_WIDGETS)
#include <QApplication>
using TestApplication = QApplication;
#elif defined(VANTIKO_TEST_GUI)
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#else
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#endif

int main(int argc, char** argv)
{
    if (qgetenv("QT_QPA_PLATFORM").isEmpty())
        qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    TestApplication app(argc, argv);
    platform::setProgramLocale(QStringLiteral("de_DE"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
