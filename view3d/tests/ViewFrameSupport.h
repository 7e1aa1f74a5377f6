// A main window with one child frame showing a view of the given class over
// a new document: the frame the 3D views draw in during the tests.
#pragma once

#include "app/KapDoc.h"
#include "app/KapMDIChildFrame.h"
#include "mainframe/MainFrame.h"

#include <gtest/gtest.h>

// The view of the new frame (pChild, a plain child frame when null), or null
// when a window could not be made; the main window is the application's until
// the caller destroys it.
inline CView* pOpenViewFrame(CRuntimeClass* pViewClass, CMainFrame*& pMain, CKapDoc*& pDoc,
                             CKapMDIChildFrame* pChild = nullptr)
{
    pMain = new CMainFrame;
    if (!pMain->Create(nullptr, "KapViewer"))
        return nullptr;
    pMain->MoveWindow(0, 0, 700, 500);
    AfxGetApp()->m_pMainWnd = pMain;
    pDoc = new CKapDoc;
    CCreateContext context;
    context.m_pNewViewClass = pViewClass;
    context.m_pCurrentDoc = pDoc;
    if (pChild == nullptr)
        pChild = new CKapMDIChildFrame;
    if (!pChild->Create(nullptr, "3D", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300), pMain,
                        &context))
        return nullptr;
    pChild->InitialUpdateFrame(pDoc, TRUE);
    pChild->ActivateFrame();
    return pChild->GetActiveView();
}
