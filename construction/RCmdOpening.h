// Drawing openings as rectangles given by a corner, a width, a depth and an
// angle: roof openings (turned onto the slope they lie in), floor openings
// such as staircases, and decking openings with a pitch. The command repeats
// until Escape at a first corner.
#pragma once

#include "commands/RCommand.h"

class CKapDoc;
class CROpening;

class CRCmdOpening : public CRCommand
{
    DECLARE_DYNAMIC(CRCmdOpening)
public:
    enum : UINT
    {
        ID_ROOF_OPENING = 33040,
        ID_FLOOR_OPENING = 33227,
        ID_DECKING_OPENING = 33332,
    };

    explicit CRCmdOpening(UINT nId);

    void vDo() override;
    void vOnEscape() override;
    void vOnExecute() override { vDo(); }
    void vOnStepBack() override;
    void vDrawRubberBand() override;
    void vTerminate() override;
    bool bInUse(UINT nID) override;
    CString csGetPosText(const CGPoint& pt, bool bSnapped) override;

    // Turns a roof opening so that it starts at its lowest front corner,
    // its width along the slope's contour and its depth up the slope; a
    // point on no roof surface keeps what was given.
    static void vOrientRoofOpening(CKapDoc* pDoc, CGPoint& ptOpening, double& dAngle, double& dWidth,
                                   double& dDepth);

    // A width or depth step's answer: the snapped click less the first point
    // along x or y, else the typed number; false keeps the step.
    static bool bReadClickLength(const CGPoint& ptFirst, bool bAlongX, double& dValue);
    // The corners of a rectangle from its first corner along the angle.
    static void vGetRectangle(const CGPoint& ptFirst, double dWidth, double dDepth, double dAngle, CGPoint aCorners[4]);

    // One for every opening command of the run.
    static BOOL s_bShowProps;

    CGPoint m_ptOpening;
    double m_dOpeningAngle = 0.0;
    double m_dOpeningWidth = 1200.0;
    double m_dOpeningDepth = 1200.0;
    CGPoint m_ptFirst;
    double m_dGivenAngle = 0.0;
    double m_dGivenWidth = 1200.0;
    double m_dGivenDepth = 1200.0;
    double m_dPitch = 0.0;

private:
    void vAskWidth();
    void vAskDepth();
    void vAskAngle();
    // The width or depth step's answer: the snapped click less the first
    // point along x or y, else the typed number.
    bool bReadLength(bool bAlongX, double& dValue);
    bool bReadAngle(double& dValue);
    void vCreateOpening();
    // The opening's dialogs until they agree; false when one is cancelled.
    bool bEditOpening(CKapDoc* pDoc, CROpening* pOpening);
};
