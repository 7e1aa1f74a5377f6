// SET lines of a design script write the project's settings.
#include "script/tests/ScriptTestSupport.h"

#include "drawing/RImageRect.h"
#include "drawing/RNotes.h"
#include "printing/PrintingType.h"
#include "roofgen/RPlaneMacroBas.h"
#include "project/RCommon.h"
#include "trussdata/RBracing.h"
#include "trussdata/RDeadLoad.h"
#include "trussdata/RDimensions.h"
#include "trussdata/RFormats.h"
#include "trussdata/RLiveLoad.h"
#include "trussedit/RPieceAr.h"
#include "trussedit/RSepPiece.h"
#include "walls/RWall.h"
#include "walls/RWallAr.h"
#include "walls/RWallArchive.h"
#include "walls/RWallType.h"

#include <gtest/gtest.h>

// The two readers fetch a common setting by its number, whole or real. Both read m_pDoc, which
// vRun leaves in place, so a setting written by one run is still there in the next run of the same
// test.
class ScriptSettingsTest : public ScriptTestBase
{
protected:
    short nInt(int i) const { return m_pDoc->nGetCommonInt(i); }
    double dReal(int i) const { return m_pDoc->dGetCommonReal(i); }
};

// The key decides how its text is read. FIXEDZ is a yes/no setting, so 7 is stored as 1 and abc as
// 0, while HIPTYPE keeps the number and its sign. Keys match in upper, lower and mixed case, and a
// tab before the value is skipped.
TEST_F(ScriptSettingsTest, NumberedSettingsTakeTheReadingTheirKeyAsksFor)
{
    struct Case
    {
        const char* pszLine;
        int nSetting;
        bool bReal;
        double dExpected;
    } cases[] = {
        {"SET ROOFQTY 3", 155, false, 3},
        {"set roofqty 4", 155, false, 4},
        {"SET FIXEDZ 7", 114, false, 1},
        {"SET FIXEDZ abc", 114, false, 0},
        {"SET HIPTYPE -2", 25, false, -2},
        {"SET SNOW 1.25", 13, true, 1.25},
        {"SET WIND x", 14, true, 0},
        {"SET CEILINGPITCH \t 22.5", 70, true, 22.5},
        {"SET RaisedWedgeLength 300", 81, true, 300},
    };
    for (const Case& c : cases)
    {
        // Both slots of that number start at 99, which no case expects. A line that writes
        // nothing, or writes the slot of the other kind, therefore fails; without this, FIXEDZ abc
        // could pass on a 0 that was there before.
        m_pDoc->vSetCommonInt(c.nSetting, 99);
        m_pDoc->vSetCommonReal(c.nSetting, 99.0);
        vRun(std::string(c.pszLine) + "\n");
        if (c.bReal)
            EXPECT_DOUBLE_EQ(dReal(c.nSetting), c.dExpected) << c.pszLine;
        else
            EXPECT_EQ(nInt(c.nSetting), short(c.dExpected)) << c.pszLine;
    }
    // SET lines draw nothing, so the target array is still empty after the whole table.
    EXPECT_EQ(m_aTarget.GetSize(), 0);
}

TEST_F(ScriptSettingsTest, ProductionSetsAndOpeningLevels)
{
    // The production set is kept in two integers: 254 tells whether a set is given and 255 holds
    // its number. After PRODSET 0 the number reads 2, not 0, so 254 has to be asked first.
    vRun("SET PRODSET 0\n");
    EXPECT_EQ(nInt(254), 0);
    EXPECT_EQ(nInt(255), 2);
    vRun("SET PRODSET 5\n");
    EXPECT_EQ(nInt(254), 1);
    EXPECT_EQ(nInt(255), 5);

    // Slots 100 to 104 take the levels. Slot 105 is filled as well, so that a write past the end
    // of the list shows up.
    for (int i = 100; i <= 105; ++i)
        m_pDoc->vSetCommonReal(i, -1.0);
    // One level alone is not taken: slot 100 keeps its -1.
    vRun("SET WallPanelOpeningLevels 2100\n");
    EXPECT_DOUBLE_EQ(dReal(100), -1.0);
    vRun("SET WallPanelOpeningLevels 2100, 2400\n");
    EXPECT_DOUBLE_EQ(dReal(100), 2100.0);
    EXPECT_DOUBLE_EQ(dReal(101), 2400.0);
    EXPECT_DOUBLE_EQ(dReal(102), -1.0);
    // Of seven values the first five go to slots 100 to 104 and the last two are dropped, so a
    // long list cannot run into the setting behind it.
    vRun("SET WallPanelOpeningLevels 1,2,3,4,5,6,7\n");
    EXPECT_DOUBLE_EQ(dReal(104), 5.0);
    EXPECT_DOUBLE_EQ(dReal(105), -1.0);
}

TEST_F(ScriptSettingsTest, JobTextsAndTheDrawingNumberPlaceholders)
{
    // Text 0 starts filled, so the bare TEXT1 line has to clear it. The number in the key counts
    // from one and the index from zero: TEXT3 lands in text 2. The blank at the end of a value is
    // kept.
    m_pDoc->vSetJobText(0, "old");
    vRun("SET TEXT1\nSET TEXT3 Main street 4 \nSET JOBNO 1234\n");
    EXPECT_EQ(m_pDoc->strGetJobText(0), CString(""));
    EXPECT_EQ(m_pDoc->strGetJobText(2), CString("Main street 4 "));
    EXPECT_EQ(m_pDoc->strGetJobText(4), CString("1234"));

    // The placeholders draw on the project's file name without folder and extension: for
    // Hall42.kqp the job is Hall42 and the job number its digits, 42. They are replaced in any
    // case and more than once in a value.
    m_pDoc->SetPathName("D:\\jobs\\s\\Hall42.kqp", FALSE);
    struct Case
    {
        const char* pszValue;
        const char* pszExpected;
    } cases[] = {{"<JOB>-A", "Hall42-A"}, {"D<job#>", "D42"}, {"<Job>/<JOB#>/<job>", "Hall42/42/Hall42"}};
    for (const Case& c : cases)
    {
        vRun(std::string("SET DRAWNO ") + c.pszValue + "\n");
        EXPECT_EQ(m_pDoc->strGetJobText(6), CString(c.pszExpected)) << c.pszValue;
    }
    // A file name without digits has no job number, so the placeholder becomes nothing and only
    // the D in front of it is left.
    m_pDoc->SetPathName("D:\\jobs\\s\\HallB.kqp", FALSE);
    vRun("SET DRAWNO D<job#>\n");
    EXPECT_EQ(m_pDoc->strGetJobText(6), CString("D"));
}

TEST_F(ScriptSettingsTest, LoadBracingAndTimberRecords)
{
    vRun("SET DEAD_CEILING 450\nSET LIVE_FREE_1 1500\nSET BRACING_CODE_WALL 3\nSET BRACING_QTY_WALL 4.5\n"
         "SET DIM_WEB 97\nSET GRADE_BC C24\n");
    EXPECT_DOUBLE_EQ(m_pDoc->pGetDeadLoad()->dGetLoad(1), 450.0);
    // No line names entry 0, and it still reads 750, so the ceiling line changes its own entry and
    // not its neighbour.
    EXPECT_DOUBLE_EQ(m_pDoc->pGetDeadLoad()->dGetLoad(0), 750.0);
    EXPECT_DOUBLE_EQ(m_pDoc->pGetLiveLoad()->dGetLoad(2), 1500.0);
    // The code and the quantity of the wall bracing share index 2 but are stored apart, one as an
    // integer and one as a double.
    EXPECT_EQ(m_pDoc->pGetBracing()->nGetItemValue(2), 3);
    EXPECT_DOUBLE_EQ(m_pDoc->pGetBracing()->dGetItemDouble(2), 4.5);
    EXPECT_EQ(m_pDoc->pGetDimensions()->nGetDim(30), 97);
    EXPECT_EQ(m_pDoc->pGetDimensions()->GetGrade(2), CString("C24"));
}

TEST_F(ScriptSettingsTest, TrussMarkNamesAppendOnlyRightAfterTheLastVariant)
{
    CRFormats* pFormats = m_pDoc->pGetFormats();
    // Variants count from zero, so n is the first free index. With four variants, index 5 would
    // leave a gap and is refused, while index 4 is appended as the fifth.
    const int n = pFormats->nGetVariantCount(5);
    vRun("SET TRUSSMARK 5, " + std::to_string(n + 1) + ", Beyond\n");
    EXPECT_EQ(pFormats->nGetVariantCount(5), n);
    vRun("SET TRUSSMARK 5, " + std::to_string(n) + ", Extra, X%\n");
    ASSERT_EQ(pFormats->nGetVariantCount(5), n + 1);
    EXPECT_EQ(pFormats->GetTypeName(5, n), CString("Extra"));
    EXPECT_EQ(pFormats->GetMarkFormat(5, n), CString("X%"));
    // The second line names type 13 and the third stops after the type. Both must pass without
    // harm, and the first name of type 0 still reads Common after them.
    vRun("SET TRUSSMARK 0, 0, Common\nSET TRUSSMARK 13, 0, None\nSET TRUSSMARK 0\n");
    EXPECT_EQ(pFormats->GetTypeName(0, 0), CString("Common"));
}

TEST_F(ScriptSettingsTest, LooseTimberAndPrintWizardEntries)
{
    CRPieceAr* pPieces = m_pDoc->pGetPieceAr();
    const INT_PTR nPieces = pPieces->GetSize();
    // The first line lacks the grade and adds nothing; the second has all seven values and adds
    // one piece.
    vRun("SET LooseTimber 2, 4, 45, 95, 3000, 3300\nSET LooseTimber 2, 4, 45, 95, 3000, 3300, C24\n");
    ASSERT_EQ(pPieces->GetSize(), nPieces + 1);
    // New pieces go to the end, so the old count is the index of the new one.
    const auto* pPiece = static_cast<const CRSepPiece*>(pPieces->GetAt(nPieces));
    EXPECT_EQ(pPiece->m_nMemberKind, 2);
    EXPECT_EQ(pPiece->m_nQuantity, 4);
    EXPECT_DOUBLE_EQ(pPiece->m_dWidth, 45.0);
    EXPECT_DOUBLE_EQ(pPiece->m_dHeight, 95.0);
    // The gross length is the sixth value, 3300, not the 3000 before it.
    EXPECT_DOUBLE_EQ(pPiece->m_dGrossLength, 3300.0);
    EXPECT_EQ(pPiece->m_strGrade, CString("C24"));
    // The line gives neither a production set nor a mark; the piece gets set 1 and an empty mark.
    EXPECT_EQ(pPiece->m_nProductionSet, 1);
    EXPECT_TRUE(pPiece->m_strMark.IsEmpty());

    CRPrintingTypeAr* pEntries = m_pDoc->pGetPrintingTypes();
    // Entries already in the list would upset the count and could be what nFind returns.
    pEntries->RemoveAll();
    // The values are output, paper, PDF, copies, paper size and, if given, orientation. The line
    // for output 10 stops after the copies and makes no entry.
    vRun("SET PrintWizard 1, 1, 0, 2, 4\nSET PrintWizard 5, 1, 1, 1, 4, 1\nSET PrintWizard 10, 1, 1, 1\n");
    ASSERT_EQ(pEntries->GetSize(), 2);
    const CRPrintingType& layout = pEntries->GetAt(pEntries->nFind(1));
    EXPECT_TRUE(layout.bPaper);
    EXPECT_FALSE(layout.bPdf);
    EXPECT_EQ(layout.nCopies, 2);
    // The paper size is translated, not copied: 4 is stored as 9 here, and 2 as 8 in the later
    // run. With no sixth value the orientation is 2.
    EXPECT_EQ(layout.nPaperSize, 9);
    EXPECT_EQ(layout.nOrientation, 2);
    EXPECT_DOUBLE_EQ(layout.dScale, -1.0);
    const CRPrintingType& batched = pEntries->GetAt(pEntries->nFind(5));
    // Output 5 takes neither paper size nor orientation from its line: despite the 4 and the 1 it
    // holds -1 and 2.
    EXPECT_EQ(batched.nPaperSize, -1);
    EXPECT_EQ(batched.nOrientation, 2);

    // A second line for the same output changes its entry in place.
    vRun("SET PrintWizard 1, 0, 1, 3, 2, 1\n");
    ASSERT_EQ(pEntries->GetSize(), 2);
    // The entry is looked up again, because a reference into the list should not be relied on
    // across a run that changes the list.
    const CRPrintingType& changed = pEntries->GetAt(pEntries->nFind(1));
    EXPECT_TRUE(changed.bPdf);
    EXPECT_EQ(changed.nPaperSize, 8);
    EXPECT_EQ(changed.nOrientation, 1);
}

TEST_F(ScriptSettingsTest, AnUnknownKeyOrAMissingArchiveChangesNothing)
{
    const INT_PTR nTypes = m_pDoc->pGetWallTypeAr()->GetSize();
    const INT_PTR nNotes = m_pDoc->pGetNotesAr()->GetSize();
    // 155 is the setting ROOFQTY writes. The 7 is a mark that shows whether a line with an unknown
    // key reached it.
    m_pDoc->vSetCommonInt(155, 7);
    m_pDoc->vSetCommonInt(78, 0);
    vRun("SET NOSUCHKEY 5\nSET ARCHIVE NoSuchArchive\nSET NoteTitle No such note\nSET CLIENTFILESNAME None\n"
         "SET\n");
    EXPECT_EQ(m_pDoc->pGetWallTypeAr()->GetSize(), nTypes);
    EXPECT_EQ(m_pDoc->pGetNotesAr()->GetSize(), nNotes);
    EXPECT_EQ(nInt(155), 7);
    EXPECT_EQ(nInt(78), 0);
}

TEST_F(ScriptSettingsTest, ImageFillsTheRectangleBelowItsCorner)
{
    // The second line has too few values and makes no object. The first makes one although no
    // picture is loaded for it.
    vRun("IMAGE 100, 500, 300, 200, D:\\jobs\\s\\none.png\nIMAGE 1, 2, 3\n");
    ASSERT_EQ(nCount<CRImageRect>(), 1);
    CRImageRect* pImage = pNth<CRImageRect>(0);
    EXPECT_DOUBLE_EQ(pImage->m_ptCorner.x, 100.0);
    EXPECT_DOUBLE_EQ(pImage->m_ptCorner.y, 500.0);
    EXPECT_DOUBLE_EQ(pImage->m_vDiagonal.x, 300.0);
    // The height of 200 is stored as -200: the corner is the top left one, and the rectangle
    // reaches from y 500 down to 300.
    EXPECT_DOUBLE_EQ(pImage->m_vDiagonal.y, -200.0);
    EXPECT_EQ(pImage->m_Image.m_bStretch, 1);
    EXPECT_FALSE(pImage->m_Image.bIsLoaded());
}

TEST_F(ScriptSettingsTest, AnArchiveTakesThePlaceOfTheWallTypesNoWallStandsOn)
{
    // Builds a type of two layers that add up to its width, 10 and 140 for a width of 150. The
    // pointer is returned so that a test can tell this very type from another of the same name.
    auto vMakeType = [](CRWallTypeAr& aTypes, const char* pszName, double dWidth) {
        auto* pType = new CRWallType;
        pType->m_strName = pszName;
        CArray<double, double> aLayers;
        aLayers.Add(10.0);
        aLayers.Add(dWidth - 10.0);
        pType->vSetGeometry(dWidth, aLayers, CRWallType::KIND_OUTER);
        aTypes.Add(pType);
        return pType;
    };
    // The installation's system folder holds the archive.
    std::filesystem::create_directories(DrivePath("c/kap/sys"));
    CRWallTypeAr aArchive;
    vMakeType(aArchive, "Outer", 150.0);
    vMakeType(aArchive, "Inner", 100.0);
    CRSaveDlg save;
    save.m_strName = "Brick";
    save.vWriteWallArchive(&aArchive);
    // The types are on file now. The list holds bare pointers, so they are deleted by hand.
    for (INT_PTR i = 0; i < aArchive.GetSize(); ++i)
        delete aArchive.GetAt(i);

    CRWallTypeAr* pTypes = m_pDoc->pGetWallTypeAr();
    // The project starts with types of its own; they go, so that the whole list of names can be
    // compared.
    for (INT_PTR i = 0; i < pTypes->GetSize(); ++i)
        delete pTypes->GetAt(i);
    pTypes->RemoveAll();
    CRWallType* pKept = vMakeType(*pTypes, "Standing", 200.0);
    CRWallType* pDropped = vMakeType(*pTypes, "Unused", 250.0);
    // The current type is one that no wall stands on, so the run has to choose another. It takes
    // Outer, the first type of the archive, not Standing, which was kept.
    m_pDoc->vSetCurrentWallType(pDropped);
    auto* pWall = new CRWall;
    pWall->vSetType(pKept);
    // Being in the project's wall list is what makes Standing a type in use.
    m_pDoc->pGetWallAr()->Add(pWall);

    vRun("SET ARCHIVE Brick\n");
    CString strNames;
    for (INT_PTR i = 0; i < pTypes->GetSize(); ++i)
        strNames += (i > 0 ? " " : "") + pTypes->GetAt(i)->m_strName;
    EXPECT_EQ(strNames, CString("Standing Outer Inner"));
    ASSERT_NE(m_pDoc->pGetCurrentWallType(), nullptr);
    EXPECT_EQ(m_pDoc->pGetCurrentWallType()->m_strName, CString("Outer"));
    EXPECT_EQ(pWall->pGetType(), pKept);


    // A wall the script read before the archive line keeps its type too.
    CRWallType* pOuter = pTypes->GetAt(1);
    // The new wall is still in the script's target, not in the project's list, and must count all
    // the same. The old Outer stays for it, the unused Inner is replaced, and the archive's Outer
    // is added beside the old one although the names are equal.
    vRun("SetWallType \"Outer\"\nStartWall 0,0\nEndWall 3000,0\nSET ARCHIVE Brick\n");
    strNames.Empty();
    for (INT_PTR i = 0; i < pTypes->GetSize(); ++i)
        strNames += (i > 0 ? " " : "") + pTypes->GetAt(i)->m_strName;
    EXPECT_EQ(strNames, CString("Standing Outer Outer Inner"));
    ASSERT_EQ(nCount<CRWall>(), 1);
    EXPECT_EQ(pNth<CRWall>(0)->pGetType(), pOuter);

    // The wall leaves the list before it is deleted, so the project is not torn down with a dead
    // pointer in it.
    m_pDoc->pGetWallAr()->RemoveAll();
    delete pWall;
}

TEST_F(ScriptSettingsTest, PitchGoesToTheProjectAndToTheStoredPitchesOfEveryRoofShape)
{
    // The first shape keeps a full list of defaults, the second one that
    // ends before its pitches, the others none.
    {
        CObArray aSeed;
        CRPlaneMacroBas::vCreateAllMacros(m_pDoc, aSeed, false);
        for (INT_PTR i = 0; i < aSeed.GetSize(); ++i)
        {
            auto* pMacro = static_cast<CRPlaneMacroBas*>(aSeed[i]);
            // The stored list outlives the shape object: what is added here is read back below
            // through newly made shapes. Some shapes may have no list at all.
            if (CRPrimitiveTypeAr<double>* pStored = pMacro->pGetStoredDims(); pStored != nullptr && i < 2)
            {
                // Lengths come first in a list and pitches after them. With 4 lengths and 2
                // pitches the first shape would get 6 entries and the second 4.
                const int n = i == 0 ? pMacro->m_nLengthDims + pMacro->m_nPitchDims : pMacro->m_nLengthDims;
                for (int k = 0; k < n; ++k)
                    pStored->Add(1.0);
            }
            delete pMacro;
        }
    }
    vRun("SET PITCH 27.5\n");
    EXPECT_DOUBLE_EQ(dReal(7), 27.5);
    CObArray aMacros;
    CRPlaneMacroBas::vCreateAllMacros(m_pDoc, aMacros, false);
    int nPitches = 0;
    for (INT_PTR i = 0; i < aMacros.GetSize(); ++i)
    {
        auto* pMacro = static_cast<CRPlaneMacroBas*>(aMacros[i]);
        const CRPrimitiveTypeAr<double>* pStored = pMacro->pGetStoredDims();
        for (int k = 0; pStored != nullptr && k < pStored->GetSize(); ++k)
        {
            // With 4 lengths and 2 pitches, entries 4 and 5 must be 27.5 and the lengths before
            // them keep their 1.0.
            const bool bPitch = k >= pMacro->m_nLengthDims && k < pMacro->m_nLengthDims + pMacro->m_nPitchDims;
            EXPECT_DOUBLE_EQ(pStored->GetAt(k), bPitch ? 27.5 : 1.0) << "shape " << i << " entry " << k;
            // Counted because the loop would also pass if no list held a pitch.
            nPitches += bPitch ? 1 : 0;
        }
        if (i == 1 && pStored != nullptr)
            EXPECT_EQ(pStored->GetSize(), pMacro->m_nLengthDims) << "no pitch entry is added";
        delete pMacro;
    }
    EXPECT_GT(nPitches, 0) << "the first shape's pitches";
}
