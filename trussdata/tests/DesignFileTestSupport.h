// A project in D:\jobs\house with one truss T1, the active document while
// the test runs, and the texts of the program's resource library.
#pragma once

#include "app/KapDoc.h"
#include "runtime/Profile.h"
#include "runtime/tests/RuntimeTestSupport.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"

#include <filesystem>
#include <string>

class DesignFileTest : public RuntimeDrivesTest
{
protected:
    void SetUp() override
    {
        RuntimeDrivesTest::SetUp();
        vUseResourceLibrary();
        m_doc.SetPathName("D:\\jobs\\house\\house.kqp", FALSE);
        vSetForcedDoc(&m_doc);
        std::filesystem::create_directories(Host(""));
        m_truss.m_strMark = m_truss.m_strDesignName = "T1";
    }
    void TearDown() override
    {
        vSetForcedDoc(nullptr);
        RuntimeDrivesTest::TearDown();
    }
    // T1 in the document's list: 6000 long along x from the origin, 45 wide.
    void PlaceStraightMember()
    {
        m_doc.pGetTrussAr()->Add(&m_truss);
        m_truss.m_Pnt[0] = CGPoint(0, 0, 0);
        m_truss.m_Pnt[1] = CGPoint(6000, 0, 0);
        m_truss.m_dWidth = 45.0;
        m_truss.m_nRefLine = 1;
        m_truss.m_bPlanOutlineValid = 0;
    }
    std::filesystem::path Host(const std::string& strRel) const { return DrivePath("d/jobs/house/" + strRel); }
    void WriteDesignFile(const std::string& strText, const std::string& strName = "T1")
    {
        WriteHostFile(Host(strName + ".zqi"), strText);
    }
    static CString File(const char* pszName = "T1") { return CString("D:\\jobs\\house\\") + pszName + ".zqi"; }
    static CString Key(const char* pszSection, const char* pszKey, const char* pszName = "T1")
    {
        return strGetProfileString(pszSection, pszKey, "<none>", File(pszName));
    }
    CKapDoc m_doc;
    CRTruss m_truss;
};

// The same project with a house of trusses the test adds to the document's
// list, each made on its own (pAddTestTruss), deleted when the test ends.
class DesignFileHouseTest : public DesignFileTest
{
protected:
    void TearDown() override
    {
        CRTrussAr& aAll = *m_doc.pGetTrussAr();
        while (aAll.GetSize() > 0)
        {
            delete aAll.pGetTruss(aAll.GetSize() - 1);
            aAll.RemoveAt(aAll.GetSize() - 1);
        }
        DesignFileTest::TearDown();
    }
};
