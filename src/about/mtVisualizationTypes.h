/*
 * Declares the enumerations shared by the animated surface and its items: text alignments, blend
 * and colour-combination modes, mouse and button states, and the movement formulas that
 * pcApplyMovement switches on.
 */
#pragma once

// Kinds shared by the animated surface and its items.

enum TmtVisualizationAlign
{
    mtALLeft,
    mtAlCenter,
    mtALRight
};

enum TmtBlendReg
{
    mtVBBlend,
    mtVBSoft,
    mtVBColor
};

enum TmtColorAlgebraReg
{
    // mtColorAdd is the combination pcSoftBlob asks for when blobs combine with the picture
    // beneath.
    mtColorAdd,
    mtColorSub,
    mtColorDiv,
    mtColorModulate,
    mtColorMax,
    mtColorMin,
    mtColorDifference,
    mtColorAverage,
    mtColorExclusion
};

enum TmtMouseAction
{
    mtMouseNormal,
    mtMouseOver,
    mtMouseDown
};

enum TmtButtonType
{
    mtButtonNormal,
    mtButtonCheck
};

enum TmtVAlign
{
    mtVATop,
    mtVAMiddle,
    mtVABottom
};

enum TmtHAlign
{
    mtHALeft,
    mtHACenter,
    mtHARight
};

enum TMovementElement
{
    // The values run from 0 without gaps, in the order pcApplyMovement handles them.
    elMovement1,
    elMovement2,
    elMovement3,
    elMovement4,
    elMovement5,
    elMovement6,
    elMovement7,
    elMovement8,
    elMovement9,
    elMovementmtLine,
    elMovementmtCircle,
    elMovementmtELine,
    elMovementmtPond,
    elMovementmtContour,
    elMovementmtMirrorBall,
    elMovementmtSeaLine
};

// This count depends on elMovementmtSeaLine staying last; with the values from 0 upward it is 16.
constexpr int kMovementCount = elMovementmtSeaLine + 1;
