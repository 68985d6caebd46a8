#pragma once

#include <QDomDocument>
#include <QString>

// The memo list file and its document, held for the whole run. Writes are atomic; a file
// that cannot be read is moved aside, never overwritten.
class TMemoListStore
{
public:
    static constexpr const char *kFileName = "nqmemo.xml";
    static const QByteArray &InitialText();

    explicit TMemoListStore(const QString &AstrPath);

    // Loads the file, creating it first when missing. AstrMessage_ref receives a message for
    // the user when the file was damaged or unreadable (the program then starts empty).
    void Load(QString &AstrMessage_ref);

    // Writes the whole document. False with a message when the write failed; the previous
    // file is then untouched.
    bool Save(QString &AstrError_ref);

    QDomDocument &Document() { return FDocument; }
    QDomElement MemoList() const { return FxmlMemoList; }
    QDomElement DefaultMemo() const { return FxmlDefaultNode; }
    void SetDefaultMemo(const QDomElement &AxmlNode) { FxmlDefaultNode = AxmlNode; }
    QString Path() const { return FstrPath; }
    // The loaded document had to be mended (an element added); it should be written back.
    bool IsRepaired() const { return FisRepaired; }
    // False while an unreadable file is kept in place: no write is attempted then.
    bool IsWritable() const { return FisWritable; }

private:
    void Parse(const QByteArray &AData);
    void FindMemoList();
    void pcAddMissingMemoList();

    QString FstrPath;
    QDomDocument FDocument;
    QDomElement FxmlMemoList;
    QDomElement FxmlDefaultNode;
    bool FisRepaired = false;
    bool FisWritable = true; // false while an unreadable file could not be moved aside
};
