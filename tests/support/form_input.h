#pragma once
// Finding the form a step opened and clicking its buttons, as a person does.
#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace testsupport {

// The visible top-level window of type T; null when none is shown.
template <typename T> T* shown()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* t = qobject_cast<T*>(w); t && t->isVisible())
            return t;
    return nullptr;
}

// A click on the form's enabled button of that name.
inline void clickButton(QWidget* form, const char* name)
{
    ASSERT_NE(form, nullptr) << name;
    auto* b = form->findChild<QAbstractButton*>(QString::fromLatin1(name));
    ASSERT_NE(b, nullptr) << name;
    ASSERT_TRUE(b->isEnabled()) << name;
    QTest::mouseClick(b, Qt::LeftButton);
}

} // namespace testsupport
