#include "seat/app/window/MarqueeTextView.h"

#include <QTextBrowser>
#include <QVBoxLayout>

MarqueeTextView::MarqueeTextView(QWidget* parent) : MarqueeView(parent)
{
    m_text = new QTextBrowser(this);
    m_text->setOpenLinks(false);
    m_text->setOpenExternalLinks(false);
    m_text->setFrameShape(QFrame::NoFrame);
    m_text->setContextMenuPolicy(Qt::NoContextMenu);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_text);
}

MarqueeTextView::~MarqueeTextView() = default;

void MarqueeTextView::ShowDocument(const QString& document)
{
    // Rich text never runs the page's script; the list itself was cleaned before it got here.
    m_text->setHtml(document);
}

QString MarqueeTextView::ShownText() const
{
    return m_text->toPlainText();
}
