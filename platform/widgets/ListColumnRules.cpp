#include "platform/widgets/ListColumnRules.h"

#include <utility>

#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QTreeView>

namespace {

class ColumnRuleKeeper final : public QObject
{
public:
    static QString KeeperName() { return QStringLiteral("ColumnRuleKeeper"); }

    ColumnRuleKeeper(QTreeView* list, QList<ColumnRule> rules, ListWidth width)
        : QObject(list), m_list(list), m_rules(std::move(rules)), m_width(width)
    {
        setObjectName(KeeperName());
        list->installEventFilter(this);
        // Only the rows shown are measured: a fit costs the same for ten rows or for a thousand seats, and a
        // scroll measures the rows it brings into view.
        list->header()->setResizeContentsPrecision(0);
        connect(list->verticalScrollBar(), &QScrollBar::valueChanged, this, &ColumnRuleKeeper::RefitSoon);
        m_refit.setSingleShot(true);
        m_refit.setInterval(0);
        connect(&m_refit, &QTimer::timeout, this, &ColumnRuleKeeper::Apply);
        if (QAbstractItemModel* model = list->model()) {
            connect(model, &QAbstractItemModel::rowsInserted, this, &ColumnRuleKeeper::RefitSoon);
            connect(model, &QAbstractItemModel::dataChanged, this, &ColumnRuleKeeper::RefitSoon);
            connect(model, &QAbstractItemModel::modelReset, this, &ColumnRuleKeeper::RefitSoon);
            connect(model, &QAbstractItemModel::layoutChanged, this, &ColumnRuleKeeper::RefitSoon);
        }
        Apply();
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Only the rows shown are measured, so a list filled while its page was hidden was fitted to nothing:
        // it is fitted again when it is shown, and at every size change, at once and once more when its rows
        // have been laid out for the new size.
        if (watched == m_list && (event->type() == QEvent::Resize || event->type() == QEvent::Show)) {
            Apply();
            RefitSoon();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void RefitSoon()
    {
        // A fill of a thousand rows sends as many signals: one fit after them all.
        if (!m_refit.isActive())
            m_refit.start();
    }

    int FitWidth(const ColumnRule& rule) const
    {
        // The item delegate's margins: what a cell needs besides its text.
        const int margins = 2 * (m_list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_list) + 1) + 2;
        int width = m_list->header()->sectionSizeHint(rule.column);
        // Public on the base view: the widest cell of the rows shown.
        width = qMax(width, static_cast<const QAbstractItemView*>(m_list)->sizeHintForColumn(rule.column));
        if (!rule.sample.isEmpty())
            width = qMax(width, QFontMetrics(m_list->font()).horizontalAdvance(rule.sample) + margins);
        return width;
    }

    void Apply()
    {
        // The fitted widths first: the stretched column takes what they leave.
        int others = 0;
        const ColumnRule* stretch = nullptr;
        for (const ColumnRule& rule : std::as_const(m_rules)) {
            int width = 0;
            switch (rule.kind) {
            case ColumnRule::Kind::AtLeast:
                width = rule.pixels == 0 ? 0 : qMax(rule.pixels, FitWidth(rule));
                break;
            case ColumnRule::Kind::Fit:
                width = FitWidth(rule);
                break;
            case ColumnRule::Kind::Stretch:
                stretch = &rule;
                continue;
            }
            m_list->setColumnWidth(rule.column, width);
            others += width;
        }
        for (int column = 0; column < m_list->header()->count(); ++column) {
            if (!HasRule(column) && !m_list->isColumnHidden(column))
                others += m_list->columnWidth(column);
        }
        if (m_width == ListWidth::AtLeastColumns)
            m_list->setMinimumWidth(WidthShowing(others));
        if (stretch == nullptr)
            return;
        // What the view shows with its vertical scroll bar up, so that a long list does not hide a figure.
        const int frame = 2 * m_list->frameWidth();
        const int scrollBar = m_list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_list);
        const int room = m_list->width() - frame - scrollBar - others;
        m_list->setColumnWidth(stretch->column, qMax(0, qMin(m_list->width() - stretch->pixels, room)));
    }

    // The list's width that shows `columns` pixels of columns whole, beside its frame and a vertical scroll bar
    // when that is up. (Not the header's length: it stretches its last column over the list.)
    int WidthShowing(int columns) const
    {
        const QScrollBar* bar = m_list->verticalScrollBar();
        const int scrollBar = bar->isVisibleTo(m_list) ? bar->sizeHint().width() : 0;
        return columns + 2 * m_list->frameWidth() + scrollBar;
    }

    bool HasRule(int column) const
    {
        for (const ColumnRule& rule : m_rules) {
            if (rule.column == column)
                return true;
        }
        return false;
    }

    QTreeView* m_list;
    QList<ColumnRule> m_rules;
    ListWidth m_width;
    QTimer m_refit;
};

} // namespace

void KeepColumnRules(QTreeView* list, QList<ColumnRule> rules, ListWidth width)
{
    // New rules replace the old ones.
    qDeleteAll(list->findChildren<QObject*>(ColumnRuleKeeper::KeeperName(), Qt::FindDirectChildrenOnly));
    new ColumnRuleKeeper(list, std::move(rules), width);
}
