/*
 * Defines TmtRXSlider's constructor, which only passes the parent to TmtRxCustomSlider.
 */
#include "mtRXSlider.h"

TmtRXSlider::TmtRXSlider(QWidget *AParent) : TmtRxCustomSlider(AParent) {}
