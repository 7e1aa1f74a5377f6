// The context of one drawing pass: the drawing device, the view's transform
// and its display flags. Every object's draw operation receives one.
#pragma once

#include "core/GRect.h"

class CDC;
class CKapView;
class CRDC;
class CRShowMode;
class CRViewTransform;

class CRDrawContext
{
public:
    enum { OUTPUT_SCREEN = 0, OUTPUT_HIGHLIGHT = 1, OUTPUT_PRINTER = 2 };

    // A pass for a view: its transform and display flags. With bBoundingBox
    // nothing reaches the device; the pass only gathers its extent.
    CRDrawContext(CDC* pDC, CKapView* pView, int nOutputKind, bool bBoundingBox = false);
    // A pass without a view, on a transform and display flags of its own.
    CRDrawContext(CDC* pDC, const CRViewTransform* pTransform, const CRShowMode* pShowMode,
                  int nOutputKind = OUTPUT_SCREEN);
    ~CRDrawContext();
    CRDrawContext(const CRDrawContext&) = delete;
    CRDrawContext& operator=(const CRDrawContext&) = delete;

    CDC* pGetDC() const;
    CRDC* pGetDevice() const { return m_pDevice; }
    CKapView* pGetView() const { return m_pView; }
    const CRViewTransform* pGetTransform() const { return m_pTransform; }
    int nGetOutputKind() const { return m_nOutputKind; }
    bool bIsRealDC() const { return m_bRealDC; }

    // Display flag n of the pass; 0 without display flags.
    int iGetShowValue(int nIndex) const;
    // What a bounding-box pass gathered, in world units; empty otherwise.
    CGRect rcGetExtent() const;

private:
    CRDC* m_pDevice;
    bool m_bRealDC;
    CKapView* m_pView;
    const CRViewTransform* m_pTransform;
    const CRShowMode* m_pShowMode;
    int m_nOutputKind;
};
