#include "manager/shell/ManagerProgram.h"

#include "common/settings/SettingsStore.h"
#include "manager/goods/GoodsPage.h"
#include "manager/login/ManagerLogin.h"
#include "manager/login/ManagerLoginWindow.h"
#include "manager/shell/ManagerMainWindow.h"
#include "platform/database/ProgramDatabase.h"
#include "platform/iconbutton/IconButtons.h"
#include "platform/widgets/MessageBox.h"

ManagerProgram::ManagerProgram(QString programFolder) : m_programFolder(std::move(programFolder))
{
}

ManagerProgram::~ManagerProgram() = default;

std::optional<int> ManagerProgram::Run(const QStringList& arguments)
{
    m_database = OpenProgramDatabase(m_programFolder);
    if (!m_database) {
        ShowMessageBox(nullptr, QMessageBox::Critical, QStringLiteral("数据文件丢失!请重新安装程序!"));
        return 1;
    }
    ManagerLogin login(*m_database, m_state);
    if (!login.AdmitCommandLine(arguments)) {
        ManagerLoginWindow window(*m_database, m_state);
        window.exec();
    }
    if (m_state.token.isEmpty())
        return 0;
    BuildMainWindow();
    m_window->show();
    return std::nullopt;
}

void ManagerProgram::BuildMainWindow()
{
    const SettingsStore settings(SettingsStore::FilePathIn(m_programFolder));
    m_window = std::make_unique<ManagerMainWindow>(m_programFolder + QStringLiteral("/README.md"),
                                                   settings.ReadSetting(Setting::Gfwz));
    m_goodsPage = new GoodsPage(*m_database, m_state, m_programFolder);
    m_window->SetGoodsPage(m_goodsPage);
    SkinIconButtons(m_goodsPage);
    m_goodsPage->FillGoodsList();
    m_goodsPage->FillClassFilterCombos();
    m_goodsPage->FillUserFilterCombos();
}
