#pragma once

#include <QDialog>
#include <QImage>

#include "manager/editor/GoodsEditor.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimer;

// Adds goods items one after the other (add mode) or changes one (edit mode, closing after the change).
// Emits Saved() after each row written, so that the goods list shows all goods again.
class GoodsEditorWindow final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(GoodsEditorWindow)

public:
    // `goodsId` is the item to change, nothing to add items. `cropOffset` is the picture's place in the crop
    // window, kept from one crop to the next. Check Loaded() after construction in edit mode.
    GoodsEditorWindow(GoodsEditor& editor, QPoint& cropOffset, std::optional<int> goodsId, QWidget* parent = nullptr);
    ~GoodsEditorWindow() override;

    // False in edit mode when the row could not be read (the message has been shown).
    bool Loaded() const { return m_loaded; }

    // Loads a picture file and crops it in the crop window (the button's work after its file dialog). A file
    // that is no readable picture, or a file of the open database, is refused with a message and changes nothing.
    void ChoosePictureAndCrop(const QString& path);

signals:
    void Saved();

private:
    void BuildWindow();
    void FillEditorChoices();
    bool LoadGoodsIntoEditor(int goodsId);
    GoodsEntry Entry() const;
    void SaveGoodsItem();
    void ShowResult(const QString& text);
    void ClearEntries();
    void ShowCanvas();
    // 时钟1's tick: the result text goes.
    void ClearEditorResult();

    GoodsEditor& m_editor;
    QPoint& m_cropOffset;
    std::optional<int> m_editingGoodsId; // EditingGoodsId: the row being changed; nothing in add mode
    QString m_editorOldPictureName;      // EditorOldPictureName: its `img` when it was loaded
    bool m_pictureChosen = false;        // PictureChosen: a picture was cropped in this editor
    bool m_loaded = true;
    QImage m_picture;

    QLabel* m_canvas = nullptr;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_price = nullptr;
    QLineEdit* m_unit = nullptr;
    QComboBox* m_units = nullptr;
    QLineEdit* m_barcode = nullptr;
    QLineEdit* m_purchase = nullptr;
    QLineEdit* m_order = nullptr;
    QCheckBox* m_forSale = nullptr;
    QCheckBox* m_asPrize = nullptr;
    QComboBox* m_classes = nullptr;
    QRadioButton* m_noTag = nullptr;
    QRadioButton* m_hot = nullptr;
    QRadioButton* m_recommended = nullptr;
    QRadioButton* m_new = nullptr;
    QLabel* m_result = nullptr;
    QTimer* m_resultTimer = nullptr;
};
