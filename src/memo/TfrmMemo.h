#pragma once

#include <QDomElement>
#include <QWidget>

class IMemoHost;
class QLineEdit;
class QMenu;
class QTextEdit;
class QTimer;
class TTBXNQCustomItem;

// One shown memo: a borderless top-level window with a rich-text editor.
class TfrmMemo : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmMemo(IMemoHost *AMain);
    ~TfrmMemo() override;

    void LoadFromXMLNode(QDomElement AXMLNode, TTBXNQCustomItem *AtbxCustomItem_ref);
    void Save();

    void SetMemoCaption(const QString &ACaption);
    TTBXNQCustomItem *TBXTrans() const { return FtbxTrans; }
    void SetTBXTrans(TTBXNQCustomItem *AItem) { FtbxTrans = AItem; }
    void FocusEditor();

    bool IsAlphaBlend() const;
    void InvokeAlphaBlendCommand();
    void SetClickThrough(bool AisOn);

    QTextEdit *rve() const { return Frve; }
    bool IsModified() const { return FisModify; }

protected:
    void closeEvent(QCloseEvent *AEvent) override;
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    void tmrSaveTimer();

    IMemoHost *FMain;
    QDomElement FXMLNode;
    TTBXNQCustomItem *FTBXVisible = nullptr;
    TTBXNQCustomItem *FtbxTrans = nullptr;
    bool FisModify = false;
    bool FisAlphaBlend = false;
    QTextEdit *Frve = nullptr;
    QMenu *FpopMemo = nullptr;
    QLineEdit *FedtMemoCaption = nullptr;
    QTimer *FtmrSave = nullptr;
};
