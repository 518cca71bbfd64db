#pragma once

#include <QDialog>

class Database;
class QFrame;
class QLineEdit;
class QListWidget;
class QPushButton;

// "奖项管理": the prize levels of `gift_name` in 列表框1 with 添加, 修改 and 删除, and the edit panel 外形框1
// that covers the list while a name is typed. Names are stored as typed; a name that is empty or only
// spaces is never stored. The opener refills its level
// combos when the window has closed. Window thread only.
class PrizeLevelsWindow final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PrizeLevelsWindow)

public:
    explicit PrizeLevelsWindow(Database& database, QWidget* parent = nullptr);
    ~PrizeLevelsWindow() override;

    void FillPrizeLevels();
    // 确定 of the panel, or Enter in 编辑框1: a new level (after 添加) or the selected one renamed (after 修改),
    // then the panel hides. With no name typed nothing is stored and the panel stays.
    void SavePrizeLevel();
    void DeletePrizeLevel();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void ShowPanel(int mode);
    void EnableRowButtons(bool enabled);

    // 0 while a new level is typed, 1 while the selected one is renamed; lives across openings.
    static int s_editMode;

    Database& m_database;
    QListWidget* m_list = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_rename = nullptr;
    QPushButton* m_delete = nullptr;
    QFrame* m_panel = nullptr;
    QLineEdit* m_name = nullptr;
};
