#pragma once

#include <QDialog>
#include <QUrl>

class TmtVisualization;
class TmtVisualizationItem;

// The About box "정보": the program's name and version over the animated surface, with the
// author's mail address and the home page as links where the build names them. Frees itself
// when closed.
class TfrmAbout : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kClientWidth = 235;
    static constexpr int kClientHeight = 153;

    explicit TfrmAbout(QWidget *AParent = nullptr);

    // Shows the one About box (creating it when none is open), centred on the screen and on
    // top, modal to the program; ATitleLabel is the tray menu's title label (name and version).
    static TfrmAbout *pcShowAbout(const QString &ATitleLabel, QWidget *AParent = nullptr);

    TmtVisualization *mtVisualization() const { return FmtVisualization; }
    // Shown by the first label from the next show on; empty keeps the program's name.
    void setTitleLabel(const QString &AValue) { FstrTitleLabel = AValue; }

    // Who made the program and where to reach them; from build options, set by tests. An empty
    // mail or home page leaves its link out.
    struct TLinks
    {
        QString author;
        QString mail;
        QString home;
    };
    static TLinks fcLinks();
    static void pcSetLinks(const TLinks &ALinks);

    // Where the links lead; empty when the build names no such place.
    static QUrl fcMailUrl();
    static QUrl fcHomeUrl();
    static QString fcAuthorLine();
    static QString fcHomeLine();

protected:
    void showEvent(QShowEvent *AEvent) override;

private:
    void pcAddLabels();
    void pcOpenLink(const QUrl &AUrl, const QString &AFailure);

    TmtVisualization *FmtVisualization;
    QString FstrTitleLabel;
};
