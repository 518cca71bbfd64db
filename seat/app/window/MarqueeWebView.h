#pragma once

#include "seat/app/window/MarqueeView.h"

class QWebEnginePage;
class QWebEngineProfile;
class QWebEngineView;

// The marquee in a browser: the page's own script scrolls the list. Only that script may run (the page's
// Content-Security-Policy), nothing is fetched from anywhere, links and new windows go nowhere.
class MarqueeWebView final : public MarqueeView
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MarqueeWebView)

public:
    explicit MarqueeWebView(QWidget* parent = nullptr);
    ~MarqueeWebView() override;

    void ShowDocument(const QString& document) override;
    QWebEngineView* Browser() const { return m_view; }

private:
    QWebEngineProfile* m_profile = nullptr;
    QWebEnginePage* m_page = nullptr;
    QWebEngineView* m_view = nullptr;
};
