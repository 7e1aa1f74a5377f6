// The print preview of the plan view: the framework's preview with the
// drawing's own detail, and its variant that shows one cassette a page.
#pragma once

#include "platform/afx/ui/AfxPreview.h"

class CRDocAsDetail;

class CRPreviewView : public CPreviewView
{
    DECLARE_DYNCREATE(CRPreviewView)
public:
    // Takes the active document's whole-drawing detail.
    CRPreviewView();
    ~CRPreviewView() override;

    // The status line's first pane keeps its text over the preview's own page texts.
    void OnDraw(CDC* pDC) override;
    // The whole drawing's detail onto a preview page.
    void vDrawWholeDrawing(CDC* pDC, CPrintInfo* pInfo);

    CRDocAsDetail* pWholeDrawing = nullptr;
};

class CRCassettePreviewView : public CRPreviewView
{
    DECLARE_DYNCREATE(CRCassettePreviewView)
public:
    CRCassettePreviewView() = default;
};
