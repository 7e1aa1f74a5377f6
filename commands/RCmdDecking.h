// The two commands that place decking: "Draw decking area" (an outline,
// drawn point by point or as a rectangle, filled with sheets laid out from a
// setting-out point and a rotation) and "Draw decking component" (one sheet
// from a corner, a width, a length and an angle).
#pragma once

#include "commands/RCmdPolygon.h"

class CRDeckingBoundary;

class CRCmdDeckingBoundary : public CRCmdPolygon
{
    DECLARE_DYNAMIC(CRCmdDeckingBoundary)
public:
    // 33331 takes the outline point by point, 33366 as a rectangle. Started
    // by another command, it makes one area without asking and then ends.
    CRCmdDeckingBoundary(UINT nId, BYTE bStartedByCommand);
    explicit CRCmdDeckingBoundary(UINT nId) : CRCmdDeckingBoundary(nId, 0) {}
    ~CRCmdDeckingBoundary() override;
    CRCmdDeckingBoundary(const CRCmdDeckingBoundary&) = delete;
    CRCmdDeckingBoundary& operator=(const CRCmdDeckingBoundary&) = delete;

    void vOnEscape() override;
    void vOnStepBack() override;
    void vDrawRubberBand() override;
    void vDo() override;
    bool bSuppressOrtho() override;
    CString csGetPosText(const CGPoint& pt, bool bSnapped) override;
    void vCreateObject() override;

    // The area of the finished outline, laid out; false when there is no
    // project or the user cancelled its property sheet.
    bool bMakePendingBoundary();

    // The properties switch of the running area command only.
    static BOOL s_bShowProps;

    CRDeckingBoundary* m_pPending = nullptr;
    CGPoint m_ptSettingOut;
    double m_dRotation = 0.0;
    BYTE m_bStartedByCommand = 0;

private:
    void vTakeDefaults();
    void vFinishOutline();
    void vDeletePending();
};

class CRCmdDrawDeckingComponent : public CRCommand
{
    DECLARE_DYNAMIC(CRCmdDrawDeckingComponent)
public:
    explicit CRCmdDrawDeckingComponent(UINT nId);
    ~CRCmdDrawDeckingComponent() override;

    void vOnEscape() override;
    void vOnExecute() override { vDo(); }
    void vOnStepBack() override;
    void vDrawRubberBand() override;
    void vDo() override;
    void vTerminate() override;
    bool bInUse(UINT nID) override;
    CString csGetPosText(const CGPoint& pt, bool bSnapped) override;

    // The sheet of the values given, added to the project unless the user
    // cancels its property sheet.
    void vCreateComponent();

    // Lasts from one run of the command to the next.
    static BOOL s_bShowProps;

    CGPoint m_ptBase;
    double m_dAngle = 0.0;
    double m_dWidth = 0.0;
    double m_dLength = 0.0;

    // The values the last sheet was made from.
    CGPoint m_ptMade;
    double m_dMadeAngle = 0.0;
    double m_dMadeWidth = 0.0;
    double m_dMadeLength = 0.0;

private:
    // A click gives the size as the distance from the base point along x
    // (bAlongY false) or y; an entry gives the default. False when refused.
    bool bReadSize(bool bAlongY, double& dValue);
};
