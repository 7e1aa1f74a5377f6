// Before a complete design each mark's design file learns how many members
// its multiple trusses stand for; files of other marks lose an old count,
// and a mark without a file gets none made for it. A truss given a new mark
// takes its design files along to it.
#include "app/KapApp.h"
#include "app/KapDoc.h"
#include "project/RCommon.h"
#include "platform/win32/WinPath.h"
#include "runtime/Profile.h"
#include "runtime/tests/DriverTestSupport.h"
#include "runtime/tests/RuntimeTestSupport.h"
#include "loads/RTrussAuxData.h"
#include "truss/Truss.h"
#include "trussdata/TrussType.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// Runs three operations of one CKapDoc, preparing design files, giving trusses a mark and
// splitting hip mono marks, on hand-built trusses and checks the marks, variant numbers and files
// that result. Trusses are made on the heap and handed to the document's array, which holds them
// until vDeleteAll. Table-driven tests share that document between their cases, so each case
// empties the array before it adds its own trusses. Where a file should lie is asked of a truss
// and the document, so a truss must have its mark before its files are written or looked up.
class DesignFilePreparationTest : public RuntimeDriverTest
{
protected:
    // The document gets its path name before a truss exists, since the design file names are asked
    // for with this document.
    void SetUp() override
    {
        RuntimeDriverTest::SetUp();
        m_doc.SetPathName("D:\\jobs\\house\\house.kqp", FALSE);
        vSetForcedDoc(&m_doc);
    }
    // The forced document is withdrawn before its trusses are deleted, and both happen while the
    // base fixture is still set up. m_doc itself goes later, with the fixture object.
    void TearDown() override
    {
        vSetForcedDoc(nullptr);
        CKapDoc::vDeleteAll(*m_doc.pGetTrussAr());
        RuntimeDriverTest::TearDown();
    }
    // Builds a horizontal truss 6000 long at height y, with mark and design name the same and type
    // (0, 0). Tests that need another type, length or design name overwrite it afterwards. The
    // pointer returned is valid only until the next vDeleteAll on the document's array.
    CRTruss* Truss(const char* pszMark, double y, bool bMultiple, bool bWithFile)
    {
        auto* pTruss = new CRTruss;
        pTruss->m_strMark = pTruss->m_strDesignName = pszMark;
        pTruss->m_Type = CRTrussType(0, 0);
        pTruss->m_Pnt[0] = CGPoint(0, y, 0);
        pTruss->m_Pnt[1] = CGPoint(6000, y, 0);
        pTruss->m_dWidth = 45.0;
        pTruss->vSetMultiple(bMultiple ? 1 : 0);
        m_doc.pGetTrussAr()->Add(pTruss);
        if (bWithFile)
        {
            const std::filesystem::path path = KvToHostPath(pTruss->GetDesignFileName(&m_doc));
            std::filesystem::create_directories(path.parent_path());
            // InterNogginCount is left out on purpose: the plain mark is later expected to read
            // "0" for it, so clearing has to write that key and not just reset the ones it finds.
            WriteHostFile(path, "[GableLadderDetail]\r\nJointCount=7\r\nTotalNogginCount=7\r\n");
        }
        return pTruss;
    }
    // The default "none" tells a key that is missing from one that was written as "0".
    CString Key(CRTruss* pTruss, const char* pszKey)
    {
        return strGetProfileString("GableLadderDetail", pszKey, "none", pTruss->GetDesignFileName(&m_doc));
    }
    static void WriteFile(const CString& strPath, const char* pszText)
    {
        const std::filesystem::path path = KvToHostPath(strPath);
        std::filesystem::create_directories(path.parent_path());
        WriteHostFile(path, pszText);
    }
    // A file that cannot be opened reads as an empty text, so comparing it with the expected
    // content fails without a separate check that it exists.
    static std::string ReadFile(const CString& strPath)
    {
        std::ifstream in(KvToHostPath(strPath), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    CKapDoc m_doc;
};

TEST_F(DesignFilePreparationTest, MultipleMarksAreCountedAndTheOthersCleared)
{
    CRTruss* pMultiple = Truss("M1", 0, true, true);
    // Trusses of one mark share a design file, so the second M1 needs none of its own; it is there
    // to give the mark two trusses.
    Truss("M1", 600, true, false);
    CRTruss* pPlain = Truss("P1", 1200, false, true);
    CRTruss* pNoFile = Truss("N1", 1800, false, false);

    m_doc.vPrepareDesignFiles();

    // The plain mark's old count is gone; the multiple mark's file was
    // rewritten for its members (7 was no count the layout gives).
    EXPECT_EQ(Key(pPlain, "JointCount"), CString("0"));
    EXPECT_EQ(Key(pPlain, "TotalNogginCount"), CString("0"));
    EXPECT_EQ(Key(pPlain, "InterNogginCount"), CString("0"));
    EXPECT_NE(Key(pMultiple, "JointCount"), CString("7"));
    EXPECT_NE(Key(pMultiple, "JointCount"), CString("none"));
    EXPECT_FALSE(std::filesystem::exists(KvToHostPath(pNoFile->GetDesignFileName(&m_doc))));
}

TEST_F(DesignFilePreparationTest, ATrussGivenANewMarkTakesTheFirstTrusssDesignFilesAlong)
{
    struct Case
    {
        const char* pszName;
        const char* pszMark;
        bool bNewMarkHasFile;
        const char* pszExpectedMark;
        bool bCopied;
    };
    // The cases end at different marks (N9, K2, N8) because files stay on disk from one case to
    // the next; a repeated mark would find the copy made by an earlier case.
    const Case aCases[] = {
        {"a new mark gets the design copied without a question", "N9", false, "N9", true},
        {"a mark the project spells otherwise keeps its spelling", "k2", false, "K2", true},
        {"a design already under the new mark is not overwritten", "N8", true, "N8", false},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        CKapDoc::vDeleteAll(*m_doc.pGetTrussAr());
        CRTruss* pMoved = Truss("A1", 0, false, false);
        // Another truss keeps the old mark: its files are still in use and
        // nothing asks about removing them.
        Truss("A1", 600, false, false);
        // Gives the project its spelling "K2", which the second case must end up with although it
        // asks for "k2".
        Truss("K2", 1200, false, false);
        // Span is the entry that must survive the copy; Depth, Girder and the Dim state are there
        // to be dropped from it.
        WriteFile(pMoved->GetDesignFileName(&m_doc),
                  "[General]\r\nDepth=200\r\nSpan=6000\r\n[UK]\r\nGirder=1\r\n[Link]\r\nActive=1\r\n"
                  "[Dim]\r\nState=3\r\n");
        WriteFile(pMoved->GetDesignFilePath(&m_doc), "old input");
        // The probe is never added to the document. It only carries the expected mark, so that the
        // file names of that mark can be asked for without changing what the operation sees.
        CRTruss probe;
        probe.m_strMark = probe.m_strDesignName = c.pszExpectedMark;
        if (c.bNewMarkHasFile)
        {
            WriteFile(probe.GetDesignFileName(&m_doc), "[General]\r\nSpan=4000\r\n");
            WriteFile(probe.GetDesignFilePath(&m_doc), "own input");
        }

        CObArray aTrusses;
        aTrusses.Add(pMoved);
        // With false as the last argument the files are copied without asking; the next test
        // passes true and gets the question.
        m_doc.vApplyTrussMark(aTrusses, c.pszMark, pMoved->nGetTypeIndex(&m_doc), false);

        EXPECT_EQ(pMoved->m_strMark, CString(c.pszExpectedMark));
        const CString strResult = probe.GetDesignFileName(&m_doc);
        if (c.bCopied)
        {
            EXPECT_EQ(ReadFile(probe.GetDesignFilePath(&m_doc)), "old input");
            EXPECT_EQ(strGetProfileString("General", "Span", "", strResult), CString("6000"));
            // The copy is designed afresh: no depth, girder or design state.
            EXPECT_EQ(strGetProfileString("General", "Depth", "none", strResult), CString("none"));
            EXPECT_EQ(strGetProfileString("UK", "Girder", "none", strResult), CString("none"));
            EXPECT_EQ(strGetProfileString("Dim", "State", "none", strResult), CString("none"));
        }
        else if (c.bNewMarkHasFile)
        {
            EXPECT_EQ(ReadFile(probe.GetDesignFilePath(&m_doc)), "own input");
            EXPECT_EQ(strGetProfileString("General", "Span", "", strResult), CString("4000"));
        }
        else
            EXPECT_FALSE(std::filesystem::exists(KvToHostPath(probe.GetDesignFilePath(&m_doc))));
        // The old mark's files stay for the truss still carrying it.
        EXPECT_EQ(ReadFile(m_doc.pGetTrussAr()->pGetTruss(1)->GetDesignFilePath(&m_doc)), "old input");
    }
}

// The renumbering command asks before it copies: one question for all the
// trusses given the mark, and No leaves the new mark without files.
TEST_F(DesignFilePreparationTest, AskedOnceWhetherToCopyTheDesignNoLeavesTheNewMarkWithoutFiles)
{
    for (const int nAnswer : {IDYES, IDNO})
    {
        SCOPED_TRACE(nAnswer == IDYES ? "Yes" : "No");
        // Clears what the first answer's run recorded, so that the count of message boxes below
        // covers one run only.
        CKvTestDriver::Reset();
        CKapDoc::vDeleteAll(*m_doc.pGetTrussAr());
        CRTruss* pFirst = Truss("A1", 0, false, false);
        CRTruss* pSecond = Truss("A1", 600, false, false);
        // This third truss stays at A1, so the old mark remains in use after the other two have
        // left it.
        Truss("A1", 1200, false, false);
        WriteFile(pFirst->GetDesignFileName(&m_doc), "[General]\r\nSpan=6000\r\n");
        WriteFile(pFirst->GetDesignFilePath(&m_doc), "old input");
        CRTruss probe;
        probe.m_strMark = probe.m_strDesignName = "N7";
        // The Yes run leaves files under N7, which would make the No run look as if it had copied.
        // Removing a file that does not exist is no error here, so the first run passes as well.
        std::filesystem::remove(KvToHostPath(probe.GetDesignFileName(&m_doc)));
        std::filesystem::remove(KvToHostPath(probe.GetDesignFilePath(&m_doc)));
        CKvTestDriver::AnswerMessageBox("Do you want to copy Truss's file to the new trussmark?", nAnswer);

        CObArray aTrusses;
        aTrusses.Add(pFirst);
        aTrusses.Add(pSecond);
        m_doc.vApplyTrussMark(aTrusses, "N7", pFirst->nGetTypeIndex(&m_doc), true);

        // Two trusses move but exactly one box may appear, so the question belongs to the whole
        // call and not to each truss.
        EXPECT_EQ(CKvTestDriver::MessageBoxes().size(), 1u);
        EXPECT_EQ(pSecond->m_strMark, CString("N7"));
        const bool bCopied = std::filesystem::exists(KvToHostPath(probe.GetDesignFilePath(&m_doc)));
        EXPECT_EQ(bCopied, nAnswer == IDYES);
        if (bCopied)
            EXPECT_EQ(strGetProfileString("General", "Span", "", probe.GetDesignFileName(&m_doc)), CString("6000"));
        else
            EXPECT_FALSE(std::filesystem::exists(KvToHostPath(probe.GetDesignFileName(&m_doc))));
    }
}

TEST_F(DesignFilePreparationTest, HipMonoTrussesOfOneDesignNameButOtherPlanLengthsGetMarksOfTheirOwn)
{
    struct Case
    {
        const char* pszName;
        int nSplitSetting;
        double dSecondLength;
        bool bSplit;
    };
    // The first truss is 4000.000001 long. Against it 4000.000009 differs by 0.000008, below 1e-5,
    // and keeps the mark; 4000.1 differs by 0.099999 and is split off.
    const Case aCases[] = {
        {"lengths within 1e-5 stay one mark", 1, 4000.000009, false},
        {"a length 0.1 longer is split off", 1, 4000.1, true},
        {"with the split off nothing changes", 0, 4000.1, false},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        CKapDoc::vDeleteAll(*m_doc.pGetTrussAr());
        // Common setting 354 switches the split: with 0 even the length 4000.1 keeps the mark H1.
        m_doc.pGetCommon()->vSetInt(354, c.nSplitSetting);
        CRTruss* pFirst = Truss("H1", 0, false, false);
        CRTruss* pSecond = Truss("H1", 600, false, false);
        // An ordinary truss of the same design name is no part of the split.
        CRTruss* pPlain = Truss("H1", 1200, false, false);
        // Truss() made these two with type (0, 0); the type (0, 3) set here is what brings them
        // into the split.
        for (CRTruss* pHipMono : {pFirst, pSecond})
            pHipMono->m_Type = CRTrussType(0, 3);
        pFirst->m_Pnt[1] = CGPoint(4000.000001, 0, 0);
        pSecond->m_Pnt[1] = CGPoint(c.dSecondLength, 600, 0);
        // At 9000 this truss differs far more than the second one does, so its keeping H1 shows
        // that the type, not the length, leaves it out.
        pPlain->m_Pnt[1] = CGPoint(9000, 1200, 0);

        m_doc.vSplitHipMonoMarks();

        EXPECT_EQ(pFirst->m_strMark, CString("H1"));
        EXPECT_EQ(pPlain->m_strMark, CString("H1"));
        // Only a mark other than H1 is asked for, not a certain new one; the message prints which
        // it became.
        EXPECT_EQ(pSecond->m_strMark != CString("H1"), c.bSplit) << (LPCTSTR)pSecond->m_strMark;
    }
    m_doc.pGetCommon()->vSetInt(354, 0);
}

// The test mode leaves the marks alone and tells the shapes of a design name
// apart by variant numbers above the largest its mark carries.
TEST_F(DesignFilePreparationTest, TheHipMonoTestModeNumbersTheShapesOfADesignNameInsteadOfMarkingThem)
{
    struct Case
    {
        const char* pszName;
        const char* pszMark;
        int aExpected[4];
    };
    // In the first case trusses 0 and 2 have the same shape and already carry 2, the largest
    // number. Truss 1 (4000.1) therefore gets 3 and truss 3 (5000) gets 4. In the second case the
    // design name is still H1 but every mark is X1, so the numbers stay as they were set.
    const Case aCases[] = {
        {"further shapes count on from the mark's largest number", "H1", {2, 3, 2, 4}},
        {"no truss carries the design name as its mark: nothing is numbered", "X1", {2, 0, 2, 0}},
    };
    // The mode is read from the application INI, so the switch has to be there before
    // vSplitHipMonoMarks runs, and it is taken out again at the end. The checks between are
    // EXPECTs, which do not leave the test early.
    bWriteProfileString("Test", "HipMonoNLZCases", "1", CKapApp::strGetIniPath(TRUE));
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        CKapDoc::vDeleteAll(*m_doc.pGetTrussAr());
        const double adLengths[4] = {4000.0, 4000.1, 4000.000009, 5000.0};
        CRTruss* apHipMonos[4] = {};
        for (int i = 0; i < 4; ++i)
        {
            apHipMonos[i] = Truss(c.pszMark, 600.0 * i, false, false);
            apHipMonos[i]->m_strDesignName = "H1";
            // The last truss has type (0, 8) instead of (0, 3) and is still numbered along with
            // the others.
            apHipMonos[i]->m_Type = CRTrussType(0, i == 3 ? 8 : 3);
            apHipMonos[i]->m_Pnt[1] = CGPoint(adLengths[i], 600.0 * i, 0);
        }
        apHipMonos[0]->m_nVariantNo = 2;
        apHipMonos[2]->m_nVariantNo = 2;

        m_doc.vSplitHipMonoMarks();

        for (int i = 0; i < 4; ++i)
        {
            EXPECT_EQ(apHipMonos[i]->m_nVariantNo, c.aExpected[i]) << "hip mono " << i;
            EXPECT_EQ(apHipMonos[i]->m_strMark, CString(c.pszMark)) << "hip mono " << i;
        }
    }
    bWriteProfileString("Test", "HipMonoNLZCases", nullptr, CKapApp::strGetIniPath(TRUE));
}

// When the trusses of a mark's smallest hip setback leave it, the trusses of
// the next setback carry its design: they get a variant number above the
// mark's largest and are handed back for a new design. A truss still within
// 1 of the old setback keeps the design, and nobody is renumbered.
TEST_F(DesignFilePreparationTest, TheNextHipSetbackTakesOverTheDesignWhenTheSmallestLeavesTheMark)
{
    const struct
    {
        const char* pszName;
        double adSetbacks[3]; // the first truss leaves the mark
        // The variants start as 0, 2 and 1, so a truss taking over gets 2 + 1 = 3. With 1000 gone,
        // 1005 is the next setback: 1005.5 lies 0.5 from it and joins, 1007 lies 2 from it and
        // keeps its 1. In the last case 1000.5 is still within 1 of 1000, so nobody takes over.
        bool abTakesOver[3];
    } aCases[] = {
        {"the two of the next setback take over", {1000, 1005, 1005.5}, {false, true, true}},
        {"a truss further out is not one of them", {1000, 1005, 1007}, {false, true, false}},
        {"a truss still at the old setback keeps the design", {1000, 1000.5, 1005}, {false, false, false}},
    };
    m_doc.pGetCommon()->vSetInt(55, 1);
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        CKapDoc::vDeleteAll(*m_doc.pGetTrussAr());
        CRTruss* aTrusses[3];
        const int anVariants[3] = {0, 2, 1};
        for (int i = 0; i < 3; ++i)
        {
            aTrusses[i] = Truss("S1", 600.0 * i, false, false);
            aTrusses[i]->m_Type = CRTrussType(0, 3);
            aTrusses[i]->m_nVariantNo = anVariants[i];
            CRTrussAuxData* pAux = aTrusses[i]->pGetAuxData();
            pAux->m_dHipSetback[0] = c.adSetbacks[i];
            // The setback is given together with its valid flag, both at index 0.
            pAux->m_bHipSetbackValid[0] = 1;
        }
        CObArray aMoving, aChanged;
        aMoving.Add(aTrusses[0]);
        m_doc.vApplyTrussMark(aMoving, "S2", -1, false, &aChanged);
        INT_PTR nTakers = 0;
        // Starts at 1 because truss 0 is the one that moved to S2.
        for (int i = 1; i < 3; ++i)
        {
            EXPECT_EQ(aTrusses[i]->m_nVariantNo, c.abTakesOver[i] ? 3 : anVariants[i]) << i;
            bool bListed = false;
            for (INT_PTR k = 0; k < aChanged.GetSize(); ++k)
                bListed = bListed || aChanged[k] == aTrusses[i];
            EXPECT_EQ(bListed, c.abTakesOver[i]) << i;
            nTakers += c.abTakesOver[i] ? 1 : 0;
        }
        // Together with the search above, the size rules out extra entries, such as the moved
        // truss or one truss listed twice.
        EXPECT_EQ(aChanged.GetSize(), nTakers);
    }
    m_doc.pGetCommon()->vSetInt(55, 0);
}

} // namespace
