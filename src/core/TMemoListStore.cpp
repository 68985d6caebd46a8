#include "TMemoListStore.h"

#include "NQListNames.h"
#include "NQSafeFile.h"
#include "TNQXmlWriter.h"

#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

namespace {
// The program's lists are a few levels deep. A file nested far deeper is no list of ours, and
// building and walking its tree would exhaust the stack: it counts as damaged.
constexpr int kMaxDepth = 256;

bool fcIsNestingSane(const QByteArray &AData)
{
    QXmlStreamReader reader(AData);
    int nDepth = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            if (++nDepth > kMaxDepth)
                return false;
            break;
        case QXmlStreamReader::EndElement:
            --nDepth;
            break;
        default:
            break;
        }
    }
    return true; // other faults are the parser's to find
}

// Depth first from the document node; a MemoList's inside is not searched; the last wins.
void findLastMemoList(const QDomNode &ANode, QDomElement &AFound_ref)
{
    for (QDomNode child = ANode.firstChild(); !child.isNull(); child = child.nextSibling()) {
        if (!child.isElement())
            continue;
        if (child.toElement().tagName() == NQListNames::MemoList::kTag)
            AFound_ref = child.toElement();
        else
            findLastMemoList(child, AFound_ref);
    }
}
} // namespace

const QByteArray &TMemoListStore::InitialText()
{
    static const QByteArray text("<?xml version=\"1.0\" encoding=\"UTF-8\"?><MemoList></MemoList>");
    return text;
}

TMemoListStore::TMemoListStore(const QString &AstrPath) : FstrPath(AstrPath) {}

void TMemoListStore::Load(QString &AstrMessage_ref)
{
    AstrMessage_ref.clear();
    FisWritable = true;
    FisRepaired = false;
    if (!QFileInfo::exists(FstrPath)) {
        QString error;
        NQSafeFile::fcWriteAtomically(FstrPath, InitialText(), &error); // shows at the next save
        Parse(InitialText());
        return;
    }
    QFile file(FstrPath);
    QByteArray data;
    bool isRead = file.open(QIODevice::ReadOnly);
    if (isRead) {
        data = file.readAll();
        isRead = file.error() == QFileDevice::NoError;
    }
    QString parseError;
    int line = 0;
    if (isRead && fcIsNestingSane(data) && FDocument.setContent(data, &parseError, &line)) {
        FindMemoList();
        pcAddMissingMemoList();
        return;
    }
    Parse(InitialText());
    const QString aside = NQSafeFile::fcMoveAside(FstrPath, QStringLiteral("damaged"));
    if (aside.isEmpty()) {
        FisWritable = false;
        AstrMessage_ref =
            QStringLiteral("메모 목록 파일(%1)을 읽을 수 없습니다.\n"
                           "파일을 지키기 위해 이번 실행에서는 메모 목록을 저장하지 않습니다.\n"
                           "파일의 권한을 확인한 뒤 프로그램을 다시 시작해 주세요.")
                .arg(FstrPath);
        return;
    }
    AstrMessage_ref = QStringLiteral("메모 목록 파일(%1)이 손상되어 읽을 수 없습니다.\n"
                                     "손상된 파일은 %2(으)로 옮겨 보관했습니다.\n"
                                     "메모 없이 시작하며, 다음 저장 때 새 목록을 만듭니다.")
                          .arg(FstrPath, QFileInfo(aside).fileName());
}

bool TMemoListStore::Save(QString &AstrError_ref)
{
    if (!FisWritable) {
        AstrError_ref = QStringLiteral("읽을 수 없었던 메모 목록 파일을 덮어쓰지 않습니다.");
        return false;
    }
    return NQSafeFile::fcWriteAtomically(FstrPath, TNQXmlWriter::fcToBytes(FDocument),
                                         &AstrError_ref);
}

void TMemoListStore::Parse(const QByteArray &AData)
{
    FDocument = QDomDocument();
    FDocument.setContent(AData);
    FindMemoList();
}

// A valid file without a MemoList element would leave the program unable to add a memo for
// the whole run; the element is added, and everything else in the file is kept.
void TMemoListStore::pcAddMissingMemoList()
{
    if (!FxmlMemoList.isNull())
        return;
    QDomElement list = FDocument.createElement(NQListNames::MemoList::kTag);
    QDomElement root = FDocument.documentElement();
    if (root.isNull())
        FDocument.appendChild(list);
    else
        root.appendChild(list);
    FxmlMemoList = list;
    FisRepaired = true;
}

void TMemoListStore::FindMemoList()
{
    FxmlMemoList = QDomElement();
    FxmlDefaultNode = QDomElement();
    findLastMemoList(FDocument, FxmlMemoList);
    if (!FxmlMemoList.isNull())
        FxmlDefaultNode = FxmlMemoList.firstChildElement(NQListNames::DefaultMemo::kTag);
}
