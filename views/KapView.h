// The plan view of a project: the 2D window that shows the drawing and
// objects of a document, owns the world-to-device mapping and the snap and
// pick buffer that drawing fills, and carries its own display flags.
#pragma once

#include "core/RBaseView.h"
#include "core/RPointBuffer.h"
#include "dialogs/AlpDataTip.h"
#include "drawing/RShowMode.h"
#include "platform/afx/AfxString.h"
#include "platform/afx/ui/AfxView.h"
#include "views/RLastPoint.h"
#include "views/RViewTransform.h"

class CKapDoc;
class CObArray;
class CRDrawAlt;
class CRDrawContext;
class CRObject;

class CKapView : public CScrollView, public CRBaseView
{
    DECLARE_DYNCREATE(CKapView)
public:
    CKapView();
    ~CKapView() override;

    CKapDoc* GetDocument() const;

    void vShowStatusFields() override;
    void vCopySettingsFrom(CRBaseView* pOther) override;
    void vSetScaleY(double dScaleY) override;
    CGRect rcDeviceToWorld(const RECT& rc) override;

    void OnDraw(CDC* pDC) override;
    void OnInitialUpdate() override;
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;

    // Forgets what the last pass drew, so the next pass registers afresh.
    void vResetPointBufferAndCaches();

    // The document's passes in the screen's order: under the model, the
    // model element by element, over it, then what the user works with.
    // The client rectangle is in logical units.
    void vDrawLayerPasses(CDC* pDC, CRDrawContext* pContext, const RECT& rcClient);
    // The passes for printed and exported output, without the selection;
    // argument 10 (part of the view) also draws truss kind 7 and the time case.
    void vDrawForOutput(CDC* pDC, CRDrawContext* pContext, int nArg);
    // Turns display flag 31 on at the first distinct trussmark longer than
    // the length in display value 73.
    void vCheckLongTrusses();
    // The object of the paper-space panel selected in the view, none when
    // no panel is; objects added or deleted then go to or leave that panel.
    CRObject* pGetSelectedPanelObject() const;
    void vAddToSelectedPanel(CRObject* pObject);
    void vRemoveFromSelectedPanel(CRObject* pObject);
    // Set for the repaint right after a scroll by key: the command's rubber
    // band is not drawn into it.
    BYTE bScrollRepaint = 0;

    POINT ptToDevice(const CGPoint& p) const { return pCurTransform->ptToDevice(p); }
    CGPoint ptToWorld(POINT pt) const { return pCurTransform->ptToWorld(pt.x, pt.y); }
    // The world rectangle the client area shows now.
    CGRect rcGetVisibleWorld();
    // The rectangle fills the client area in its narrower direction, its
    // centre in the middle; the previous origin and scale are kept.
    // With scroll bars on the scroll offset is centred; a command that owns
    // the view's zoom hears of it afterwards.
    void vZoomTo(const CGRect& rcWorld);
    // The middle of the logical scroll area in the middle of the client area.
    void vCentreScrollOffset();
    // The objects of the document fill the fraction dFill of the client area.
    void vZoomToObjects(const CObArray& aObjects, double dFill);
    CGPoint ptPrevOrigin;
    double dPrevScale = 1.0;

    // "Drawing &preferences...": the drawing-options sheet on this view's
    // display flags, the document's pick, snap and grid settings and the
    // application's drawing switches; what changed is taken back after OK.
    enum { ID_DRAWING_PREFERENCES = 32874 };
    afx_msg void OnDrawingPreferences();
    // Runs a sheet the caller made (and placed on its start page); false
    // without a document or when the sheet was not left with OK.
    bool vEditDrawingPreferences(CRDrawAlt& sheet);
    // The sheet's caption: the command's menu text.
    static CString strGetDrawingPreferencesCaption();

    // With the frame's tooltips on: makes the data tip when the view has
    // none, else (or when it cannot be made) switches it off.
    void vRefreshToolTip();

    CRPointBuffer pointBuffer;
    // The reference of relative and polar input, drawn last on the plan.
    CRLastPoint lastPoint;
    // The tip that tells about the object under the pointer.
    CAlpDataTip dataTip;
    BYTE bRecentre = 0;
    // Cleared while a pass only measures or registers snap points.
    BYTE bScreenOutput = 1;
    CRViewTransform transform;
    CRViewTransform printTransform;
    CRViewTransform* pCurTransform = &transform;
    CRShowMode showMode;
    // The world rectangle of the view, the default extent until a drawing
    // sets its own.
    CGRect m_rcExtent = CGRect(-20000.0, 20000.0, 20000.0, -20000.0);
    BYTE bFillMode = 0;
    // Set while an object draws its highlighted look through the context.
    BYTE bHighlight = 0;

    // The device's background mode; -1 without a device context.
    int iSetBkMode(CDC* pDC, int nMode);

protected:
    DECLARE_MESSAGE_MAP()
};

// The plan view of the main frame's active child frame; none while that
// child shows another kind of view or there is no child.
CKapView* pGetActiveKapView();
