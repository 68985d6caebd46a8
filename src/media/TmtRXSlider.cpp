/*
 * Constructs the slider, with nothing set up beyond its base class.
 */
#include "TmtRXSlider.h"

TmtRXSlider::TmtRXSlider(QWidget *AParent) : TmtRxCustomSlider(AParent) {}
