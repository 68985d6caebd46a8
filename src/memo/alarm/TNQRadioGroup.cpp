#include "TNQRadioGroup.h"

#include <QButtonGroup>
#include <QRadioButton>

namespace {
constexpr int cInset = 6;
constexpr int cTopInset = 20; // below the caption
constexpr int cBottomInset = 6;
} // namespace

TNQRadioGroup::TNQRadioGroup(const QString &ACaption, const QStringList &AItems, QWidget *AParent)
    : QGroupBox(ACaption, AParent), FButtons(new QButtonGroup(this))
{
    for (int i = 0; i < AItems.size(); ++i) {
        auto *button = new QRadioButton(AItems.at(i), this);
        FButtons->addButton(button, i);
    }
    connect(FButtons, &QButtonGroup::idClicked, this, [this](int AId) {
        if (AId == FnIndex)
            return;
        FnIndex = AId;
        pcSetTabStop();
        emit clicked();
    });
    pcSetTabStop();
}

// As in any radio group, Tab reaches the group once, on its checked item (the first while none
// is), so the focus a dialog starts with is on the choice in force: Space keeps it, and the
// arrows move the choice, not just the focus ring. The others still take focus from a click.
void TNQRadioGroup::pcSetTabStop()
{
    QAbstractButton *stop = FButtons->button(FnIndex >= 0 ? FnIndex : 0);
    for (QAbstractButton *button : FButtons->buttons())
        button->setFocusPolicy(button == stop ? Qt::StrongFocus : Qt::ClickFocus);
}

int TNQRadioGroup::ItemIndex() const
{
    return FnIndex;
}

void TNQRadioGroup::setItemIndex(int AIndex)
{
    const int nIndex = AIndex >= 0 && AIndex < Count() ? AIndex : -1;
    if (nIndex == FnIndex)
        return;
    FnIndex = nIndex;
    if (nIndex >= 0) {
        FButtons->button(nIndex)->setChecked(true);
    } else if (QAbstractButton *checked = FButtons->checkedButton()) {
        // An exclusive group will not uncheck its last button by itself.
        FButtons->setExclusive(false);
        checked->setChecked(false);
        FButtons->setExclusive(true);
    }
    pcSetTabStop();
    emit clicked();
}

int TNQRadioGroup::Count() const
{
    return int(FButtons->buttons().size());
}

QRadioButton *TNQRadioGroup::Button(int AIndex) const
{
    return qobject_cast<QRadioButton *>(FButtons->button(AIndex));
}

void TNQRadioGroup::resizeEvent(QResizeEvent *AEvent)
{
    QGroupBox::resizeEvent(AEvent);
    pcLayoutButtons();
}

// The items share the height below the caption evenly, as a radio group spreads them.
void TNQRadioGroup::pcLayoutButtons()
{
    const int n = Count();
    if (n == 0)
        return;
    const int nArea = height() - cTopInset - cBottomInset;
    const int nRow = nArea / n;
    for (int i = 0; i < n; ++i) {
        QAbstractButton *button = FButtons->button(i);
        const int nHeight = std::min(nRow, button->sizeHint().height());
        button->setGeometry(cInset, cTopInset + i * nRow + (nRow - nHeight) / 2,
                            width() - 2 * cInset, nHeight);
    }
}
