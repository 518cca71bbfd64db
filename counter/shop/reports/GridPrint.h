#pragma once

#include <QString>

class QPagedPaintDevice;
class QTableWidget;
class QWidget;

// The title printed above a report grid.
struct GridTitle
{
    QString text;
    QString face = QStringLiteral("宋体");
    int points = 12;
    bool bold = true;
    Qt::Alignment alignment = Qt::AlignHCenter;
};

// Draws the grid's cells (heading row first) under its title on the device's pages, columns as wide as
// the grid shows them (narrowed together when wider than the page), starting a new page when one is full.
void RenderGrid(QPagedPaintDevice& device, const QTableWidget& grid, const GridTitle& title);

// Before an A4 printout: a window wider than 780 pixels makes the printed font small, so the staff may
// have it narrowed to 780 first. Asks only when it is wider.
void OfferNarrowerWindow(QWidget* window);

// The A4 printout of `grid` with the print dialog, and its print preview.
void PrintReportGrid(QWidget* window, const QTableWidget& grid, const GridTitle& title);
void PreviewReportGrid(QWidget* window, const QTableWidget& grid, const GridTitle& title);
