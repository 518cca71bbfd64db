/*
 * Each test registers an answer with AnswerNextModal just before calling the code that shows a
 * box. The answer looks at the box, then presses a button or closes it, and the test checks what
 * the helper returned. The cases cover the fixed database-error box, the Yes/No captions set by
 * YesNoCaptionHook and how far they reach, closing a question without pressing a button, and an
 * owner deleted while its box is still up.
 */
#include "platform/widgets/MessageBox.h"

#include <QAbstractButton>
#include <QPointer>
#include <QWidget>

#include <gtest/gtest.h>

#include "platform/widgets/ShowDbError.h"
#include "platform/widgets/YesNoCaptionHook.h"
#include "tests/platform/widgets/ModalDriver.h"

namespace {

// Gives null when the modal is not a QMessageBox or has no such button, so the callers can assert
// on the result instead of casting each time.
QAbstractButton* Button(QWidget* modal, QMessageBox::StandardButton which)
{
    auto* box = qobject_cast<QMessageBox*>(modal);
    return box == nullptr ? nullptr : box->button(which);
}

} // namespace

TEST(MessageBoxTest, ShowDbErrorShowsTheFixedTextWithErrorIconAndDefaultCaption)
{
    bool seen = false;
    // `seen` proves the answer actually ran. AnswerNextModal gives up quietly after about five
    // seconds without a modal, so a box that never appeared would otherwise pass.
    AnswerNextModal([&seen](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        seen = true;
        EXPECT_EQ(box->text(), QStringLiteral("数据库操作出错!本次操作失败了!"));
        EXPECT_EQ(box->windowTitle(), QStringLiteral("信息："));
        EXPECT_EQ(box->icon(), QMessageBox::Critical);
        EXPECT_EQ(box->standardButtons(), QMessageBox::StandardButtons(QMessageBox::Ok));
        EXPECT_EQ(box->windowModality(), Qt::ApplicationModal);
        box->button(QMessageBox::Ok)->click();
    });
    ShowDbError();
    EXPECT_TRUE(seen);
}

TEST(MessageBoxTest, YesNoQuestionCarriesTheCallersButtonTexts)
{
    const YesNoCaptionHook hook(QStringLiteral("收钱了"), QStringLiteral("没收钱"));
    // Both buttons are pressed in turn, so the hook's result must follow the button pressed rather
    // than come out the same either way.
    const QMessageBox::StandardButton pressed[] = {QMessageBox::Yes, QMessageBox::No};
    for (const QMessageBox::StandardButton press : pressed) {
        AnswerNextModal([press](QWidget* modal) {
            ASSERT_NE(Button(modal, QMessageBox::Yes), nullptr);
            EXPECT_EQ(Button(modal, QMessageBox::Yes)->text(), QStringLiteral("收钱了"));
            EXPECT_EQ(Button(modal, QMessageBox::No)->text(), QStringLiteral("没收钱"));
            EXPECT_EQ(modal->windowTitle(), QStringLiteral("信息："));
            Button(modal, press)->click();
        });
        EXPECT_EQ(hook.Ask(nullptr, QMessageBox::Information, QStringLiteral("本次点歌通过审核需要收取:￥3元!")),
                  press);
    }
    // The texts belong to that question: a plain Yes/No box afterwards keeps its own.
    AnswerNextModal([](QWidget* modal) {
        ASSERT_NE(Button(modal, QMessageBox::Yes), nullptr);
        EXPECT_NE(Button(modal, QMessageBox::Yes)->text(), QStringLiteral("收钱了"));
        Button(modal, QMessageBox::No)->click();
    });
    // The hook is still in scope here, so this shows its captions do not reach every Yes/No box
    // shown while it exists.
    ShowMessageBox(nullptr, QMessageBox::Question, QStringLiteral("?"), QMessageBox::Yes | QMessageBox::No);
}

TEST(MessageBoxTest, ClosingAYesNoQuestionCountsAsNo)
{
    const YesNoCaptionHook hook(QStringLiteral("坚决退款"), QStringLiteral("不退了"));
    // close() sends a close event and presses no button; the expectation below maps that to No.
    AnswerNextModal([](QWidget* modal) { modal->close(); });
    EXPECT_EQ(hook.Ask(nullptr, QMessageBox::Information, QStringLiteral("本次拒绝审核将会退款:￥3元!是否继续?")),
              QMessageBox::No);
}

TEST(MessageBoxTest, OwnerDestroyedWhileTheBoxIsUpGivesNoButton)
{
    QPointer<QWidget> owner = new QWidget;
    // The owner is deleted while its box is up. The QPointer turns null, which the last check
    // confirms, and ShowMessageBox is expected to report NoButton.
    AnswerNextModal([&owner](QWidget*) { delete owner; });
    EXPECT_EQ(ShowMessageBox(owner, QMessageBox::Information, QStringLiteral("x")), QMessageBox::NoButton);
    EXPECT_TRUE(owner.isNull());
}
