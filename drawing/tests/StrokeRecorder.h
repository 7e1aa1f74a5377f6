// What a drawing object's pass sends to the device: each stroke in device
// units with the context's pen colour, width and pattern at that moment,
// drawn through a plan view of the document at scale 1.
#pragma once

#include <gtest/gtest.h>

#include "app/KapDoc.h"
#include "views/KapView.h"
#include "views/RDC.h"
#include "views/RDrawContext.h"

#include <vector>

struct SStroke
{
    CPoint from, to;
    COLORREF cr = 0;
    int nWidth = 0;
    int nType = 0;
    double dDash = 0.0;
};

class CStrokeRecorder : public CRDC
{
public:
    CStrokeRecorder(CDC* pDC, std::vector<SStroke>& aStrokes) : CRDC(pDC), m_aStrokes(aStrokes) {}
    CPoint MoveTo(int x, int y) override
    {
        m_ptAt = CPoint(x, y);
        return CRDC::MoveTo(x, y);
    }
    int LineTo(int x, int y) override
    {
        SStroke s;
        s.from = m_ptAt;
        s.to = CPoint(x, y);
        int nStyle = 0;
        double dGap = 0.0, dDot = 0.0;
        if (m_pContext != nullptr)
        {
            m_pContext->bGetPen(nStyle, s.nWidth, s.cr);
            m_pContext->vGetLineType(s.nType, s.dDash, dGap, dDot);
        }
        m_aStrokes.push_back(s);
        m_ptAt = s.to;
        return CRDC::LineTo(x, y);
    }
    CRDrawContext* m_pContext = nullptr;

private:
    std::vector<SStroke>& m_aStrokes;
    CPoint m_ptAt;
};

// A plan view of the document drawing into a 400 by 400 bitmap: each draw
// runs through a context of its own and hands back its strokes.
class CRecordedPlanView
{
public:
    void vOpen(CKapDoc& doc)
    {
        m_pDoc = &doc;
        // The recording view must not end a document that lives on the stack;
        // a document that windows own gets its own flag back at vClose.
        m_bWasAutoDelete = doc.m_bAutoDelete;
        doc.m_bAutoDelete = FALSE;
        doc.AddView(&m_view);
        m_view.transform.dScaleX = 1.0;
        m_view.transform.dScaleY = 1.0;
        ASSERT_TRUE(m_mem.CreateCompatibleDC(nullptr));
        ASSERT_TRUE(m_bitmap.CreateCompatibleBitmap(&m_mem, 400, 400));
        m_pOld = m_mem.SelectObject(&m_bitmap);
    }
    void vClose()
    {
        m_mem.SelectObject(m_pOld);
        m_pDoc->RemoveView(&m_view);
        m_pDoc->m_bAutoDelete = m_bWasAutoDelete;
        m_mem.DeleteDC();
    }
    // fnDraw(device context, drawing context) draws the object.
    template <class F> std::vector<SStroke> aDrawn(int nOutputKind, F fnDraw)
    {
        std::vector<SStroke> aStrokes;
        auto* pRecorder = new CStrokeRecorder(&m_mem, aStrokes);
        CRDrawContext context(pRecorder, &m_view, nOutputKind);
        pRecorder->m_pContext = &context;
        fnDraw(&m_mem, &context);
        return aStrokes;
    }
    CKapView m_view;

private:
    CKapDoc* m_pDoc = nullptr;
    BOOL m_bWasAutoDelete = TRUE;
    CDC m_mem;
    CBitmap m_bitmap;
    CBitmap* m_pOld = nullptr;
};
