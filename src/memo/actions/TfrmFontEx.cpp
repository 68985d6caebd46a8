/*
 * A character-format dialog. The constructor builds controls for the name, style, size, effects,
 * script, spacing and both colours, and connects each one to pcPreview, so the sample label
 * follows every edit. SetSettings loads a TFontSettings into the controls and ends with a preview.
 * Settings reads the controls back into a fresh TFontSettings. pcPreview itself works from
 * Settings, so the sample shows exactly what the caller will receive.
 */
#include "TfrmFontEx.h"

#include "TNQColorButton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

TfrmFontEx::TfrmFontEx(QWidget *AParent) : TrvDialog(AParent, QStringLiteral("폰트"))
{
    setObjectName(QStringLiteral("frmFontEx"));
    auto *form = new QFormLayout;
    cboName = new QFontComboBox;
    // Editable so that a family name can be typed, or kept when the list does not hold it;
    // SetSettings relies on this.
    cboName->setEditable(true);
    form->addRow(QStringLiteral("글꼴(&F):"), cboName);
    cboStyle = new QComboBox;
    // The item order is a two-bit code: bit 0 is italic and bit 1 is bold, so index 3 is bold
    // italic. SetSettings encodes this index and Settings decodes it, so the items must stay in
    // this order.
    cboStyle->addItems({QStringLiteral("보통"), QStringLiteral("기울임꼴"), QStringLiteral("굵게"),
                        QStringLiteral("굵은 기울임꼴")});
    form->addRow(QStringLiteral("글꼴 스타일(&Y):"), cboStyle);
    edtSize = new QSpinBox;
    edtSize->setRange(1, 1638);
    edtSize->setSuffix(QStringLiteral(" pt"));
    form->addRow(QStringLiteral("크기(&S):"), edtSize);

    auto *effects = new QGroupBox(QStringLiteral("효과"));
    auto *grid = new QGridLayout(effects);
    chkUnderline = new QCheckBox(QStringLiteral("밑줄(&U)"));
    chkStrikeout = new QCheckBox(QStringLiteral("가운데줄(&K)"));
    chkOverline = new QCheckBox(QStringLiteral("윗줄(&O)"));
    chkAllCaps = new QCheckBox(QStringLiteral("모두 대문자(&A)"));
    grid->addWidget(chkUnderline, 0, 0);
    grid->addWidget(chkStrikeout, 0, 1);
    grid->addWidget(chkOverline, 1, 0);
    grid->addWidget(chkAllCaps, 1, 1);
    auto *extra = new QFormLayout;
    cboScript = new QComboBox;
    // Index 0 is normal, 1 superscript and 2 subscript; SetSettings and Settings map VAlign to and
    // from these indices.
    cboScript->addItems(
        {QStringLiteral("보통"), QStringLiteral("위 첨자"), QStringLiteral("아래 첨자")});
    extra->addRow(QStringLiteral("첨자(&P):"), cboScript);
    edtSpacing = new QSpinBox;
    edtSpacing->setRange(50, 400);
    edtSpacing->setSuffix(QStringLiteral(" %"));
    // 100 % is normal spacing, and SetSettings also shows it when the font has no percentage
    // spacing.
    edtSpacing->setValue(100);
    extra->addRow(QStringLiteral("자간(&G):"), edtSpacing);
    btnColor = new TNQColorButton;
    extra->addRow(QStringLiteral("글자 색(&C):"), btnColor);
    btnBackColor = new TNQColorButton(nullptr, true);
    extra->addRow(QStringLiteral("배경 색(&B):"), btnBackColor);

    lblPreview = new QLabel;
    lblPreview->setObjectName(QStringLiteral("lblPreview"));
    lblPreview->setMinimumSize(280, 56);
    lblPreview->setAlignment(Qt::AlignCenter);
    lblPreview->setFrameShape(QFrame::StyledPanel);
    lblPreview->setAutoFillBackground(true);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(effects);
    layout->addLayout(extra);
    layout->addWidget(new QLabel(QStringLiteral("미리 보기")));
    layout->addWidget(lblPreview);
    pcAddButtons(layout);

    connect(cboName, &QFontComboBox::currentFontChanged, this, &TfrmFontEx::pcPreview);
    // Both signals are connected, so a typed name that matches no list entry still refreshes the
    // preview.
    connect(cboName, &QComboBox::editTextChanged, this, &TfrmFontEx::pcPreview);
    for (QComboBox *c : {cboStyle, cboScript})
        connect(c, &QComboBox::currentIndexChanged, this, &TfrmFontEx::pcPreview);
    for (QSpinBox *s : {edtSize, edtSpacing})
        connect(s, &QSpinBox::valueChanged, this, &TfrmFontEx::pcPreview);
    for (QCheckBox *c : {chkUnderline, chkStrikeout, chkOverline, chkAllCaps})
        connect(c, &QCheckBox::toggled, this, &TfrmFontEx::pcPreview);
    for (TNQColorButton *b : {btnColor, btnBackColor})
        connect(b, &TNQColorButton::colorChanged, this, &TfrmFontEx::pcPreview);
}

void TfrmFontEx::SetSettings(const TrvFontCommands::TFontSettings &ASettings)
{
    const QFont &font = ASettings.Font;
    cboName->setCurrentFont(font);
    cboName->setEditText(font.family()); // a family this desktop lacks keeps its name
    // Example: a bold, upright font gives 0 + 2 = 2, which is "굵게".
    cboStyle->setCurrentIndex((font.italic() ? 1 : 0) + (font.bold() ? 2 : 0));
    // The size is rounded and kept at least 1, the spin box minimum. A font sized in pixels
    // reports a point size of -1, which is shown as 1.
    edtSize->setValue(qMax(1, qRound(font.pointSizeF())));
    chkUnderline->setChecked(font.underline());
    chkStrikeout->setChecked(font.strikeOut());
    chkOverline->setChecked(font.overline());
    chkAllCaps->setChecked(font.capitalization() == QFont::AllUppercase);
    cboScript->setCurrentIndex(ASettings.VAlign == QTextCharFormat::AlignSuperScript ? 1
                               : ASettings.VAlign == QTextCharFormat::AlignSubScript ? 2
                                                                                     : 0);
    // Only a percentage spacing above zero is shown as it is; absolute or zero spacing shows as
    // 100 %. Values outside 50–400 are clamped by the spin box.
    edtSpacing->setValue(font.letterSpacingType() == QFont::PercentageSpacing &&
                                 font.letterSpacing() > 0
                             ? qRound(font.letterSpacing())
                             : 100);
    btnColor->SetColor(ASettings.Color);
    btnBackColor->SetColor(ASettings.BackColor);
    // Called directly because the setters emit change signals only when a value actually changes,
    // so reloading identical settings would otherwise leave the preview stale.
    pcPreview();
}

TrvFontCommands::TFontSettings TfrmFontEx::Settings() const
{
    TrvFontCommands::TFontSettings settings;
    // The family comes from the combo's edit text, so a typed name that is not installed is kept
    // as it is.
    QFont font(cboName->currentText());
    font.setPointSize(edtSize->value());
    // Decodes the two-bit style index: 1 and 3 are italic, 2 and 3 are bold.
    font.setItalic(cboStyle->currentIndex() & 1);
    font.setBold(cboStyle->currentIndex() & 2);
    font.setUnderline(chkUnderline->isChecked());
    font.setStrikeOut(chkStrikeout->isChecked());
    font.setOverline(chkOverline->isChecked());
    font.setCapitalization(chkAllCaps->isChecked() ? QFont::AllUppercase : QFont::MixedCase);
    // Always stored as percentage spacing, so the value 100 means normal spacing.
    font.setLetterSpacing(QFont::PercentageSpacing, edtSpacing->value());
    settings.Font = font;
    settings.Color = btnColor->Color();
    settings.BackColor = btnBackColor->Color();
    settings.VAlign = cboScript->currentIndex() == 1   ? QTextCharFormat::AlignSuperScript
                      : cboScript->currentIndex() == 2 ? QTextCharFormat::AlignSubScript
                                                       : QTextCharFormat::AlignNormal;
    return settings;
}

void TfrmFontEx::pcPreview()
{
    const TrvFontCommands::TFontSettings settings = Settings();
    QFont font = settings.Font;
    // Only the preview copy is capped at 28 pt; a 72 pt choice previews at 28 but is still
    // returned as 72.
    font.setPointSize(qMin(font.pointSize(), 28)); // the preview keeps its size
    lblPreview->setFont(font);
    lblPreview->setText(QStringLiteral("가나다 AaBbYyZz 123"));
    QPalette pal = lblPreview->palette();
    pal.setColor(QPalette::WindowText, settings.Color);
    // When no background colour is chosen (the colour is invalid), the dialog's base colour is
    // shown instead.
    pal.setColor(QPalette::Window, settings.BackColor.isValid() ? settings.BackColor
                                                                : palette().color(QPalette::Base));
    lblPreview->setPalette(pal);
}
