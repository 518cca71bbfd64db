#pragma once

#include "seat/app/window/MarqueeView.h"

class QTextBrowser;

// The marquee without a browser: the list as rich text, no script, no link followed, nothing loaded.
class MarqueeTextView final : public MarqueeView
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MarqueeTextView)

public:
    explicit MarqueeTextView(QWidget* parent = nullptr);
    ~MarqueeTextView() override;

    void ShowDocument(const QString& document) override;
    QString ShownText() const;

private:
    QTextBrowser* m_text = nullptr;
};
