#pragma once

#include <memory>
#include <vector>

#include <QString>

#include "platform/printer/PrinterUnit.h"

class QPainter;
class QPrinter;

// One item of a printed page, as the unit drew it (for the tests, which read back where things went).
struct PrintedItem
{
    enum class Kind {
        Text,
        Line,
    };
    Kind kind = Kind::Text;
    int x = 0;
    int y = 0;
    int x2 = 0; // lines only
    int y2 = 0;
    QString text; // texts only, as given
    bool dashed = false;
    double points = 0; // texts only
};

// The printer unit over QPrinter and QPainter. The default output is the system's default printer; the
// PDF mode writes every job into one file instead (replacing it), which is how the tests print.
class QtPrinterUnit final : public PrinterUnit
{
public:
    QtPrinterUnit();
    // Prints into the PDF file `pdfPath`.
    explicit QtPrinterUnit(QString pdfPath);
    ~QtPrinterUnit() override;
    QtPrinterUnit(const QtPrinterUnit&) = delete;
    QtPrinterUnit& operator=(const QtPrinterUnit&) = delete;

    void BeginJob(int width, int height) override;
    void SetFont(const QString& face, double points) override;
    void SetPenStyle(PenStyle style) override;
    void PrintText(int x, int y, const QString& text) override;
    void PrintLine(int x1, int y1, int x2, int y2) override;
    int TextWidth(const QString& text) const override;
    void EndJob() override;

    // The items of the last job (kept after EndJob until the next BeginJob), and how many jobs ended.
    const std::vector<PrintedItem>& LastJob() const { return m_items; }
    int JobsPrinted() const { return m_jobs; }
    // The page size of the last job, in tenths of a millimetre.
    int PageWidth() const { return m_width; }
    int PageHeight() const { return m_height; }

private:
    double ToDevice(int tenths) const;
    void ApplyPen();

    QString m_pdfPath;
    std::unique_ptr<QPrinter> m_printer;
    std::unique_ptr<QPainter> m_painter;
    std::vector<PrintedItem> m_items;
    QString m_face;
    double m_points = 9;
    bool m_dashed = false;
    int m_width = 0;
    int m_height = 0;
    int m_jobs = 0;
};
