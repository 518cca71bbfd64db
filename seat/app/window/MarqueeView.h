#pragma once

#include <QWidget>

// The box of the winners' marquee on the seat window.
class MarqueeView : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;
    // Shows a whole marquee document (MarqueeDocument of the counter's list).
    virtual void ShowDocument(const QString& document) = 0;
};
