// Every form opens in the middle of the screen's work area by itself: without a window manager
// an unplaced form would stand at the screen's corner, and under one its frame (title bar
// included) is what stands in the middle. Every form fits the work area of a small laptop
// screen. The tests run on the offscreen platform and, with the X server and window manager of
// scripts/with-window-manager.sh, on screens of a few sizes (tests/program/CMakeLists.txt).
// VANTIKO_KEEP_WINDOWS=<folder> keeps a picture of each form.
#include "program_fixture.h"

#include "core/ui/form081.h"
#include "core/ui/form_window.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMargins>
#include <QMoveEvent>
#include <QPoint>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTableWidget>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

using programtest::shown;

namespace {

bool underWindowManager()
{
    return QGuiApplication::platformName() == QStringLiteral("xcb");
}

// The numbers after the "=" or ":" of what an X tool printed for `name`.
std::vector<int> xNumbers(const QString& out, const QString& name)
{
    std::vector<int> numbers;
    for (const QString& line : out.split(u'\n')) {
        const qsizetype at = line.indexOf(name);
        if (at < 0)
            continue;
        QString rest = line.mid(at + name.size());
        rest.remove(0, std::max(rest.indexOf(u'='), rest.indexOf(u':')) + 1);
        for (const QString& part : rest.split(u',', Qt::SkipEmptyParts))
            numbers.push_back(part.trimmed().toInt());
    }
    return numbers;
}

QString xTool(const QString& tool, const QStringList& arguments)
{
    QProcess p;
    p.start(tool, arguments);
    return p.waitForFinished(5000) ? QString::fromLatin1(p.readAllStandardOutput()) : QString();
}

// The window with its frame and the work area, in the screen's own pixels as the X server and the
// window manager have them: what a scaled program counts in logical pixels is rounded.
struct DevicePlace {
    QRect frame;
    QRect area;
    QRect client; // the window without its frame
};
DevicePlace devicePlace(const QWidget* window)
{
    const QString id = QString::number(window->winId());
    const QString info = xTool(QStringLiteral("xwininfo"), {QStringLiteral("-id"), id});
    const auto number = [&](const char* name) {
        const std::vector<int> n = xNumbers(info, QString::fromLatin1(name));
        return n.empty() ? 0 : n.front();
    };
    const QRect client(number("Absolute upper-left X"), number("Absolute upper-left Y"), number("Width"), number("Height"));
    const std::vector<int> extents =
        xNumbers(xTool(QStringLiteral("xprop"), {QStringLiteral("-id"), id, QStringLiteral("_NET_FRAME_EXTENTS")}),
                 QStringLiteral("_NET_FRAME_EXTENTS"));
    const std::vector<int> area =
        xNumbers(xTool(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_WORKAREA")}),
                 QStringLiteral("_NET_WORKAREA"));
    if (extents.size() < 4 || area.size() < 4)
        return {};
    return {client.adjusted(-extents[0], -extents[2], extents[1], extents[3]), QRect(area[0], area[1], area[2], area[3]),
            client};
}

std::string text(const QRect& r)
{
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x"
           + std::to_string(r.height());
}

// Every request of the window has been answered and the answers have reached it: the window,
// its native window and, under a window manager, the X server hold the same place (the server's
// in device pixels, which Qt rounds to logical ones; on a scaled screen a window may keep a
// logical pixel that its native window rounds away).
bool answered(const QWidget* window)
{
    const QRect native = window->windowHandle()->geometry();
    const qreal ratio = window->devicePixelRatioF();
    const int slack = ratio == 1 ? 0 : 1;
    const QRect own = window->geometry();
    for (const int apart :
         {own.left() - native.left(), own.top() - native.top(), own.width() - native.width(), own.height() - native.height()})
        if (std::abs(apart) > slack)
            return false;
    if (!underWindowManager())
        return true;
    const QRect device = devicePlace(window).client;
    return native == QRect((QPointF(device.topLeft()) / ratio).toPoint(), (QSizeF(device.size()) / ratio).toSize());
}

class FormPlacementTest : public programtest::ProgramTest {
protected:
    // A window manager frames a window some time after it is shown: until then its frame is
    // unknown. The offscreen platform knows its frame at once. What is read then is the place
    // the window manager's last answer gave.
    static void waitForFrame(QWidget* window)
    {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window)) << window->objectName().toStdString();
        if (underWindowManager()) {
            ASSERT_TRUE(QTest::qWaitFor([window] { return !core::ui::frameMargins(window).isNull(); }, 5000))
                << window->objectName().toStdString() << ": no frame";
        }
        ASSERT_TRUE(QTest::qWaitFor([window] { return answered(window); }, 5000))
            << window->objectName().toStdString() << ": answers still on their way";
    }

    static QPoint centredPlace(const QWidget* form)
    {
        const QRect area = form->screen()->availableGeometry();
        const QRect frame = form->frameGeometry();
        return {area.left() + (area.width() - frame.width()) / 2, area.top() + (area.height() - frame.height()) / 2};
    }

    // Centred on the work area, the spare room halved and cut to whole pixels.
    static void expectCentred(QWidget* form, const char* step)
    {
        ASSERT_NE(form, nullptr) << step;
        waitForFrame(form);
        ASSERT_FALSE(HasFatalFailure()) << step;
        // Placed again once the frame is known; the window manager moves it in its own time.
        (void)QTest::qWaitFor([form] { return form->frameGeometry().topLeft() == centredPlace(form); }, 3000);
        const QRect area = form->screen()->availableGeometry();
        const QRect frame = form->frameGeometry();
        ASSERT_TRUE(area.contains(QRect(area.topLeft(), frame.size())))
            << step << ": the screen is too small for " << form->objectName().toStdString();
        EXPECT_EQ(frame.topLeft(), centredPlace(form))
            << step << ": " << form->objectName().toStdString() << " " << frame.width() << "x" << frame.height();
    }

    void openConfigurator()
    {
        choose(main->Projekte1, main->Projekte_verwalten1);
        click(shownForm(), "Button01");
        click(shownForm(), "Button82");
        click(shownForm(), "Button82");
    }
};

// Each time it is opened: under a window manager the answers to a new window come in an order of
// their own on each opening, the busier the machine the more so (without one, once is enough).
TEST_F(FormPlacementTest, EveryFormOpensCentredOnTheWorkArea)
{
    const int rounds = underWindowManager() ? 3 : 1;
    for (int round = 1; round <= rounds; ++round) {
        SCOPED_TRACE(round);
        everyForm([&](QWidget* form, const char* step) { expectCentred(form ? form : main.get(), step); });
        ASSERT_FALSE(HasFatalFailure());
    }
}

// The window manager may report the frame's extents only after it has answered the framing:
// the form has then heard of no frame while its native window knows it, until the next answer.
// A placement then still puts the frame, not the inside, in the middle. Here the report is
// taken back, an answer delivered and the report given again, as a late report leaves it.
TEST_F(FormPlacementTest, APlacementHoldsWhenTheFramesExtentsComeAfterTheAnswer)
{
    if (!underWindowManager())
        GTEST_SKIP() << "the frame's extents are a window manager's";
    choose(main->Projekte1, main->Projekte_verwalten1);
    click(shownForm(), "Button01");
    click(shownForm(), "Button82");
    QWidget* form = shownForm();
    expectCentred(form, "customer form");
    ASSERT_FALSE(HasFatalFailure());
    QWindow* handle = form->windowHandle();
    const QMargins frame = handle->frameMargins();
    const QString id = QString::number(form->winId());
    const auto report = [&](const QString& extents) {
        return QProcess::execute(QStringLiteral("xprop"),
                                 {QStringLiteral("-id"), id, QStringLiteral("-f"), QStringLiteral("_NET_FRAME_EXTENTS"),
                                  QStringLiteral("32c"), QStringLiteral("-set"), QStringLiteral("_NET_FRAME_EXTENTS"),
                                  extents});
    };
    const std::vector<int> extents =
        xNumbers(xTool(QStringLiteral("xprop"), {QStringLiteral("-id"), id, QStringLiteral("_NET_FRAME_EXTENTS")}),
                 QStringLiteral("_NET_FRAME_EXTENTS"));
    ASSERT_EQ(extents.size(), 4u);

    ASSERT_EQ(report(QStringLiteral("0,0,0,0")), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return handle->frameMargins().isNull(); }, 5000)) << "the report taken back";
    // The window manager's answer reaches the form while no frame is reported: it hears of none.
    // Made up here, it goes to the window's own handler only: what watches the window misses it.
    QMoveEvent answer(handle->position(), handle->position());
    static_cast<QObject*>(handle)->event(&answer);
    ASSERT_EQ(form->frameGeometry(), form->geometry());
    ASSERT_EQ(report(QStringLiteral("%1,%2,%3,%4").arg(extents[0]).arg(extents[1]).arg(extents[2]).arg(extents[3])), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return handle->frameMargins() == frame; }, 5000)) << "the report given again";

    core::ui::centreOnWorkArea(form);
    expectCentred(form, "placed again");
}

// The controls a person works with, not the parts inside another control (the edit of a spin
// box, the viewport and headings of a list).
bool isControl(const QWidget* w, const QWidget* form)
{
    if (!qobject_cast<const QAbstractButton*>(w) && !qobject_cast<const QLineEdit*>(w) && !qobject_cast<const QComboBox*>(w)
        && !qobject_cast<const QAbstractItemView*>(w) && !qobject_cast<const QAbstractSpinBox*>(w)
        && !qobject_cast<const QTabBar*>(w) && !qobject_cast<const QLabel*>(w))
        return false;
    for (const QWidget* p = w->parentWidget(); p && p != form; p = p->parentWidget()) {
        if (qobject_cast<const core::ui::ContentScrollArea*>(p))
            continue;
        if (qobject_cast<const QAbstractScrollArea*>(p) || qobject_cast<const QAbstractSpinBox*>(p)
            || qobject_cast<const QComboBox*>(p) || qobject_cast<const QTabBar*>(p))
            return false;
    }
    return true;
}

core::ui::ContentScrollArea* scrolledIn(QWidget* w)
{
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (auto* scroll = qobject_cast<core::ui::ContentScrollArea*>(p))
            return scroll;
    return nullptr;
}

QRect globalRect(const QWidget* w)
{
    return {w->mapToGlobal(QPoint(0, 0)), w->size()};
}

// Every form, the configurator with them, is of use on the work area of a laptop screen: its
// frame with the title bar inside the area, every control on it, those in a scrolling part once
// scrolled to; the configurator's buttons and band total never scroll away.
TEST_F(FormPlacementTest, EveryControlOfEveryFormIsOnTheWorkArea)
{
    const QString keep = qEnvironmentVariable("VANTIKO_KEEP_WINDOWS");
    everyForm([&](QWidget* form, const char* step) {
        QWidget* window = form ? form : main.get();
        waitForFrame(window);
        ASSERT_FALSE(HasFatalFailure()) << step;
        const QRect area = window->screen()->availableGeometry();
        (void)QTest::qWaitFor([&] { return area.contains(window->frameGeometry()); }, 3000);
        // Scaled screens place windows on whole device pixels: a logical pixel of leeway.
        const QRect leeway = area.adjusted(-1, -1, 1, 1);
        ASSERT_TRUE(leeway.contains(window->frameGeometry()))
            << step << ": the frame at " << window->frameGeometry().x() << "," << window->frameGeometry().y() << " "
            << window->frameGeometry().width() << "x" << window->frameGeometry().height() << " on " << area.width() << "x"
            << area.height();
        if (underWindowManager()) {
            // The frame whole, to the last pixel of the screen's own: no leeway for it.
            DevicePlace device;
            (void)QTest::qWaitFor(
                [&] {
                    device = devicePlace(window);
                    return !device.frame.isEmpty() && device.area.contains(device.frame);
                },
                3000);
            EXPECT_TRUE(device.area.contains(device.frame))
                << step << ": the frame at " << device.frame.x() << "," << device.frame.y() << " " << device.frame.width()
                << "x" << device.frame.height() << " device pixels on the work area " << device.area.x() << ","
                << device.area.y() << " " << device.area.width() << "x" << device.area.height();
        }
        if (!keep.isEmpty()) {
            QDir().mkpath(keep);
            const QString name =
                keep + QStringLiteral("/%1-%2.png").arg(window->objectName(), QString::fromUtf8(step).replace(u' ', u'-'));
            (underWindowManager() ? window->screen()->grabWindow(0) : window->grab()).save(name);
        }
        if (!form)
            return;
        int checked = 0;
        for (QWidget* w : form->findChildren<QWidget*>()) {
            if (!w->isVisibleTo(form) || w->size().isEmpty() || !isControl(w, form))
                continue;
            const std::string what =
                std::string(step) + ": " + w->objectName().toStdString() + " " + w->metaObject()->className();
            QRect region = globalRect(form);
            if (core::ui::ContentScrollArea* scroll = scrolledIn(w)) {
                // Scrolled to, as a person does with the scroll bar.
                scroll->ensureWidgetVisible(w, 0, 0);
                settle();
                region = globalRect(scroll->viewport());
            }
            const QRect r = globalRect(w);
            EXPECT_TRUE(leeway.contains(r))
                << what << " at " << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
            EXPECT_TRUE(region.adjusted(-1, -1, 1, 1).contains(r))
                << what << " cut off at " << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
            ++checked;
        }
        EXPECT_GT(checked, 0) << step;
        if (std::string_view(step) == "configurator") {
            for (const char* name :
                 {"Button01", "Button02", "Button03", "Button04", "Button80", "Button81", "Label9", "Edit3"}) {
                QWidget* w = form->findChild<QWidget*>(QString::fromLatin1(name));
                ASSERT_NE(w, nullptr) << name;
                EXPECT_EQ(scrolledIn(w), nullptr) << name << " scrolls";
                EXPECT_TRUE(w->isVisible()) << name;
                EXPECT_TRUE(leeway.contains(globalRect(w))) << name;
            }
        }
    });
}

// A window manager answers each request in its own time, so the native window may hold a size
// from an answer that has not reached the form yet. A placement then asks for the size it
// means, also where the form already stands where it is put and where a request for the place
// alone would carry that size along: once every answer is in, the form stands as placed.
TEST_F(FormPlacementTest, APlacementKeepsItsSizeWhileAnswersAreOnTheirWay)
{
    choose(main->Projekte1, main->Projekte_verwalten1);
    click(shownForm(), "Button01");
    QWidget* form = shownForm();
    expectCentred(form, "project form");
    ASSERT_FALSE(HasFatalFailure());
    const QRect placed = form->frameGeometry();
    const struct {
        const char* name;
        QPoint moved; // where the form stands when it is placed, from its place
    } cases[] = {{"at its place", {0, 0}}, {"elsewhere", {7, 0}}};
    for (const auto& c : cases) {
        form->move(placed.topLeft() + c.moved);
        // A taller size that the form hears of only later.
        form->windowHandle()->resize(form->size() + QSize(0, 13));
        core::ui::centreOnWorkArea(form);
        // Every answer in, the form where it was placed.
        EXPECT_TRUE(QTest::qWaitFor([&] { return answered(form) && form->frameGeometry() == placed; }, 5000))
            << c.name << ": the form at " << text(form->frameGeometry()) << ", its native window at "
            << text(form->windowHandle()->geometry()) << ", placed at " << text(placed);
        ASSERT_FALSE(HasFailure());
    }
}

// On a screen with room for it the configurator is as designed: nothing scrolls, the option
// lists keep their height and the grid has room for every line of the largest bill of materials.
TEST_F(FormPlacementTest, TheConfiguratorKeepsItsDesignOnALargeScreen)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    if (area.width() < 1600 || area.height() < 1000)
        GTEST_SKIP() << "a screen of " << area.width() << "x" << area.height();
    openConfigurator();
    QWidget* form = shownForm();
    ASSERT_NE(form, nullptr);
    auto* scroll = form->findChild<core::ui::ContentScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    EXPECT_FALSE(scroll->scrolling());
    EXPECT_EQ(scroll->verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(scroll->horizontalScrollBar()->maximum(), 0);
    for (auto* list : form->findChildren<QListWidget*>())
        EXPECT_GE(list->height(), list->minimumSizeHint().height()) << list->objectName().toStdString();
    auto* grid = form->findChild<QTableWidget*>(QStringLiteral("StringGrid1"));
    ASSERT_NE(grid, nullptr);
    EXPECT_GE(grid->height(), grid->horizontalHeader()->height() + 7 * 17) << "every line of the largest bill of materials";
    EXPECT_EQ(form->size(), QSize(1210, 860)) << form->width() << "x" << form->height();
}

// The window manager's bottom margin (the panel), in device pixels: its configuration file
// rewritten and read again; true once the work area has changed.
bool setPanel(QScreen* screen, int height)
{
    QFile file(qEnvironmentVariable("VANTIKO_WM_CONFIG"));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QString config = QString::fromUtf8(file.readAll());
    file.close();
    config.replace(QRegularExpression(QStringLiteral("<bottom>\\d+</bottom>")),
                   QStringLiteral("<bottom>%1</bottom>").arg(height));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(config.toUtf8()) < 0)
        return false;
    file.close();
    const QRect before = screen->availableGeometry();
    if (QProcess::execute(QStringLiteral("openbox"), {QStringLiteral("--reconfigure")}) != 0)
        return false;
    return QTest::qWaitFor([&] { return screen->availableGeometry() != before; }, 5000);
}

// On a scaled screen a frame's side of 20 device pixels is 13.33 logical ones, which Qt gives as
// 13: the configurator decides whether its full design fits by the frame rounded up. On a work
// area one device pixel lower than its least size with its frame, it scrolls: its frame stays on
// the work area without the window manager cutting it shorter.
TEST_F(FormPlacementTest, TheConfiguratorOnAWorkAreaJustTooLowScrollsAndIsNotCut)
{
    if (!underWindowManager() || qEnvironmentVariableIsEmpty("VANTIKO_WM_CONFIG"))
        GTEST_SKIP() << "the panel is set through the window manager";
    QScreen* screen = QGuiApplication::primaryScreen();
    const qreal ratio = screen->devicePixelRatio();
    if (ratio == std::floor(ratio))
        GTEST_SKIP() << "frames fall on whole logical pixels at a scale of " << ratio;
    openConfigurator();
    QWidget* form = shownForm();
    ASSERT_NE(form, nullptr);
    waitForFrame(form);
    ASSERT_FALSE(HasFatalFailure());
    auto* scroll = form->findChild<core::ui::ContentScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    if (scroll->scrolling())
        GTEST_SKIP() << "a screen too low for the configurator's design";
    const QSize least = form->minimumSizeHint(); // without scrolling
    const DevicePlace before = devicePlace(form);
    ASSERT_FALSE(before.frame.isEmpty());
    const int frameHeight = before.frame.height() - before.client.height();
    const int tooLow = qRound(least.height() * ratio) + frameHeight - 1;
    const int panel = int(std::lround(screen->geometry().height() * ratio)) - before.area.top() - tooLow;
    ASSERT_GT(panel, 0) << "a screen too low for the work area";

    click(form, "Button80");
    ASSERT_TRUE(setPanel(screen, panel));
    openConfigurator();
    form = shownForm();
    ASSERT_NE(form, nullptr);
    waitForFrame(form);
    ASSERT_FALSE(HasFatalFailure());
    DevicePlace device;
    (void)QTest::qWaitFor(
        [&] {
            device = devicePlace(form);
            return device.area.height() == tooLow && device.area.contains(device.frame);
        },
        3000);
    EXPECT_EQ(device.area.height(), tooLow);
    EXPECT_TRUE(device.area.contains(device.frame))
        << "the frame at " << text(device.frame) << " device pixels on the work area " << text(device.area);
    EXPECT_TRUE(form->findChild<core::ui::ContentScrollArea*>()->scrolling());
    // The window manager had no need to cut it below its least size.
    EXPECT_GE(device.client.height(), qRound(form->minimumHeight() * ratio)) << form->minimumHeight();
    click(form, "Button80");
    EXPECT_TRUE(setPanel(screen, int(std::lround(screen->geometry().height() * ratio)) - before.area.bottom() - 1));
}

// Stacking order of the window manager, bottom first.
std::vector<WId> stackingOrder()
{
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING")});
    if (!xprop.waitForFinished(5000))
        return {};
    std::vector<WId> ids;
    const QString out = QString::fromLatin1(xprop.readAllStandardOutput());
    for (const QString& part : out.mid(out.indexOf(u'#') + 1).split(u',', Qt::SkipEmptyParts))
        ids.push_back(WId(part.trimmed().toULongLong(nullptr, 16)));
    return ids;
}

// The special series' notice, which the configurator waits for, stays above the configurator:
// under a window manager a real click on the form (which raises it) leaves the notice on top.
// Return on its focused button closes it.
TEST_F(FormPlacementTest, TheNoticeTheConfiguratorWaitsForStaysAboveIt)
{
    openConfigurator();
    QWidget* form = shownForm();
    ASSERT_NE(form, nullptr);
    waitForFrame(form);
    ASSERT_FALSE(HasFatalFailure());
    auto* series = form->findChild<QComboBox*>(QStringLiteral("ComboBox1"));
    ASSERT_NE(series, nullptr);
    const int prux = series->findText(QStringLiteral("VOMAR PRUX"));
    ASSERT_GE(prux, 1);

    bool seen = false, transient = false, above = false, closedByReturn = false;
    int formIndex = -1, noticeIndex = -1;
    QTimer::singleShot(0, form, [&] {
        // Runs while the configurator waits for the notice.
        (void)QTest::qWaitFor([] { return testsupport::shown<TForm081>() != nullptr; }, 3000);
        QPointer<TForm081> notice = testsupport::shown<TForm081>();
        if (!notice)
            return;
        seen = true;
        (void)QTest::qWaitForWindowExposed(notice);
        if (underWindowManager())
            (void)QTest::qWaitFor([&] { return !core::ui::frameMargins(notice).isNull(); }, 5000);
        transient = notice->windowHandle()->transientParent() == form->windowHandle();
        if (underWindowManager()) {
            // A real click on the form away from the notice: its lower left corner.
            const QPoint at = form->mapToGlobal(QPoint(8, form->height() - 8)) * form->devicePixelRatio();
            QProcess::execute(QStringLiteral("xdotool"),
                              {QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                               QStringLiteral("click"), QStringLiteral("1")});
            (void)QTest::qWaitFor([form] { return QApplication::activeWindow() == form; }, 3000);
            QTest::qWait(0);
            const std::vector<WId> order = stackingOrder();
            const auto index = [&order](WId id) {
                const auto it = std::find(order.begin(), order.end(), id);
                return it == order.end() ? -1 : int(it - order.begin());
            };
            formIndex = index(form->winId());
            noticeIndex = index(notice->winId());
            above = formIndex >= 0 && noticeIndex > formIndex;
        } else {
            above = true; // no stacking without a window manager
        }
        notice->activateWindow();
        notice->Button81->setFocus(Qt::TabFocusReason);
        QTest::keyClick(notice->Button81, Qt::Key_Return);
        closedByReturn = notice.isNull() || !notice->isVisible();
        if (notice && notice->isVisible())
            notice->close();
    });
    // The series chosen by the keyboard: the box entered, the arrow down onto the series.
    series->setFocus(Qt::TabFocusReason);
    {
        const QSignalBlocker block(series);
        series->setCurrentIndex(prux - 1);
    }
    QTest::keyClick(series, Qt::Key_Down);
    ASSERT_TRUE(seen) << "no notice";
    EXPECT_TRUE(transient) << "the notice belongs to the form it was opened over";
    EXPECT_TRUE(above) << "after a click on the form: form at " << formIndex << ", notice at " << noticeIndex;
    EXPECT_TRUE(closedByReturn);
    EXPECT_EQ(series->currentText(), QStringLiteral("VOMAR PRUX"));
}

} // namespace
