#include "platform/widgets/QtChineseTranslations.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

#include <gtest/gtest.h>

#include "platform/widgets/MessageBox.h"
#include "tests/platform/widgets/ModalDriver.h"

namespace {

// The captions of the standard buttons of the next question box the code shows, mnemonics removed.
QStringList AskAndReadButtons(QMessageBox::StandardButtons buttons)
{
    QStringList captions;
    AnswerNextModal([&captions](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        for (QAbstractButton* button : box->buttons())
            captions << button->text().remove(QLatin1Char('&'));
        box->buttons().constFirst()->click();
    });
    ShowMessageBox(nullptr, QMessageBox::Question, QStringLiteral("确定要退出吗?"), buttons);
    captions.sort();
    return captions;
}

} // namespace

TEST(QtChineseTranslationsTest, StandardButtonsReadChineseOnAnEnglishDesktop)
{
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    ASSERT_TRUE(AskAndReadButtons(QMessageBox::Yes | QMessageBox::No).contains(QStringLiteral("Yes")));

    QTranslator* translator = LoadQtChineseTranslations();
    ASSERT_NE(translator, nullptr);
    const QStringList yesNo = AskAndReadButtons(QMessageBox::Yes | QMessageBox::No);
    const QStringList okCancel = AskAndReadButtons(QMessageBox::Ok | QMessageBox::Cancel);
    QCoreApplication::removeTranslator(translator);
    delete translator;
    QLocale::setDefault(before);

    // Qt writes them as "是(Y)", "否(N)", "确定", "取消": the Chinese word comes first.
    ASSERT_EQ(yesNo.size(), 2);
    EXPECT_TRUE(yesNo[0].startsWith(QStringLiteral("否")) && yesNo[1].startsWith(QStringLiteral("是")))
        << yesNo.join(u'|').toStdString();
    ASSERT_EQ(okCancel.size(), 2);
    EXPECT_TRUE(okCancel[0].startsWith(QStringLiteral("取消")) && okCancel[1].startsWith(QStringLiteral("确定")))
        << okCancel.join(u'|').toStdString();
}
