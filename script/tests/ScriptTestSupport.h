// A plan window on a saved project and a way to run a script text through
// the design-script reader into a target array.
#pragma once

#include "app/KapApp.h"
#include "app/KapDoc.h"
#include "core/GCArray.h"
#include "mainframe/tests/ChildFrameTestSupport.h"
#include "script/RScriptState.h"
#include "script/RTrussMacroParser.h"

#include <memory>
#include <string>

class ScriptTestBase : public ChildFrameTestBase
{
protected:
    CChildFrame* m_pFrame = nullptr;
    CObArray m_aTarget;
    CGCArray<CRTrussMacroParser> m_aMacros;
    int m_nLayer = 0;
    int m_nImportAs = -1;
    BYTE m_bColourSet = 0;
    COLORREF m_crColour = 0;
    // The reader finds the project window through the application's main
    // window.
    std::unique_ptr<CKapApp> m_pApp;

    void SetUp() override
    {
        m_pApp = std::make_unique<CKapApp>();
        ChildFrameTestBase::SetUp();
        m_pDoc->SetPathName("D:\\jobs\\s\\s.kqp", FALSE);
        m_pFrame = pOpenFrame();
        ASSERT_NE(m_pFrame, nullptr);
    }
    void TearDown() override
    {
        vDeleteTarget();
        m_aMacros.vDeleteAll();
        ChildFrameTestBase::TearDown();
        m_pApp.reset();
    }
    void vDeleteTarget()
    {
        for (INT_PTR i = 0; i < m_aTarget.GetSize(); ++i)
            delete m_aTarget[i];
        m_aTarget.RemoveAll();
    }
    // The text goes to D:\jobs\s\s.kqi as it stands.
    void vRun(const std::string& strScript)
    {
        WriteHostFile(DrivePath("d/jobs/s/s.kqi"), strScript);
        vParseDesignScript("D:\\jobs\\s\\s.kqi", m_pDoc, m_nLayer, m_nImportAs, m_bColourSet, m_crColour, &m_aTarget,
                           &m_aMacros);
    }
    template <class T> T* pNth(int n)
    {
        for (INT_PTR i = 0; i < m_aTarget.GetSize(); ++i)
            if (auto* p = dynamic_cast<T*>(m_aTarget[i]); p != nullptr && n-- == 0)
                return p;
        return nullptr;
    }
    template <class T> int nCount()
    {
        int n = 0;
        for (INT_PTR i = 0; i < m_aTarget.GetSize(); ++i)
            n += dynamic_cast<T*>(m_aTarget[i]) != nullptr ? 1 : 0;
        return n;
    }
};
