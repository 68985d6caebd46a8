#include "TfrmMemo.h"

#include "IMemoHost.h"
#include "NQStringUtil.h"
#include "NQWindowHints.h"
#include "TTBXNQCustomItem.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

TfrmMemo::TfrmMemo(IMemoHost *AMain) : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint), FMain(AMain)
{
    setMinimumSize(50, 30);
    setGeometry(544, 281, 407, 266);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    Frve = new QTextEdit(this);
    Frve->setFrameShape(QFrame::NoFrame);
    Frve->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Frve->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    layout->addWidget(Frve);
    Frve->installEventFilter(this);
    FpopMemo = new QMenu(this);
    FedtMemoCaption = new QLineEdit(this);
    FedtMemoCaption->hide();
    FtmrSave = new QTimer(this);
    FtmrSave->setInterval(3000);
    connect(FtmrSave, &QTimer::timeout, this, &TfrmMemo::tmrSaveTimer);
    NQWindowHints::setSkipTaskbar(this);
}

TfrmMemo::~TfrmMemo()
{
    Save();
}

void TfrmMemo::SetMemoCaption(const QString &ACaption)
{
    FedtMemoCaption->setText(ACaption);
}

void TfrmMemo::LoadFromXMLNode(QDomElement AXMLNode, TTBXNQCustomItem *AtbxCustomItem_ref)
{
    if (AXMLNode.isNull())
        return;
    FXMLNode = AXMLNode;
    FTBXVisible = AtbxCustomItem_ref;
    const QDomElement info = FXMLNode.firstChildElement(QStringLiteral("FormInfo"));
    if (info.isNull())
        return;
    TNQValueList values;
    FMain->fcGetAttribute(info, values);
    move(values.Integer(QStringLiteral("Left"), 0), values.Integer(QStringLiteral("Top"), 0));
    resize(values.Integer(QStringLiteral("Width"), 100), values.Integer(QStringLiteral("Height"), 70));
}

void TfrmMemo::Save()
{
    if (!FXMLNode.isNull()) {
        QDomElement info = FXMLNode.firstChildElement(QStringLiteral("FormInfo"));
        if (info.isNull())
            info = FXMLNode.appendChild(FXMLNode.ownerDocument().createElement(QStringLiteral("FormInfo"))).toElement();
        info.setAttribute(QStringLiteral("Left"), x());
        info.setAttribute(QStringLiteral("Top"), y());
        info.setAttribute(QStringLiteral("Width"), width());
        info.setAttribute(QStringLiteral("Height"), height());
    }
    FMain->pcSaveXML();
    FisModify = false;
}

void TfrmMemo::FocusEditor()
{
    Frve->setFocus();
}

bool TfrmMemo::IsAlphaBlend() const
{
    return FisAlphaBlend;
}

void TfrmMemo::InvokeAlphaBlendCommand()
{
    FisAlphaBlend = !FisAlphaBlend;
}

void TfrmMemo::SetClickThrough(bool AisOn)
{
    setAttribute(Qt::WA_TransparentForMouseEvents, AisOn);
    if (windowHandle())
        windowHandle()->setFlag(Qt::WindowTransparentForInput, AisOn);
}

void TfrmMemo::closeEvent(QCloseEvent *AEvent)
{
    Save();
    if (FTBXVisible)
        FMain->pcMemoWindowClosed(FTBXVisible);
    FXMLNode = QDomElement();
    AEvent->accept();
    deleteLater();
}

bool TfrmMemo::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    if (AWatched == Frve && AEvent->type() == QEvent::KeyPress) {
        FisModify = true;
        if (!FtmrSave->isActive())
            FtmrSave->start();
    }
    return QWidget::eventFilter(AWatched, AEvent);
}

void TfrmMemo::tmrSaveTimer()
{
    if (FisModify)
        Save();
    FtmrSave->stop();
}
