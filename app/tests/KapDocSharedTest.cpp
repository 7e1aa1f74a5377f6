// The document's shared small operations: the drawing order, collecting and
// filtering objects, deleting background layers, the preview pictures of the
// project file, the window title and the setters of project values.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "app/KapDoc.h"
#include "drawing/RGroupObject.h"
#include "app/RProjectData.h"
#include "app/tests/TypedProbeClass.h"
#include "loads/RLoadArea.h"
#include "core/RObject.h"
#include "core/RSelAr.h"
#include "mainframe/PrimitiveTypeAr.h"
#include "platform/afx/AfxArchive.h"
#include "platform/afx/AfxException.h"
#include "platform/afx/AfxFile.h"
#include "project/RCommon.h"
#include "runtime/tests/RuntimeTestSupport.h"
#include "truss/Truss.h"

namespace kv_kapdocsharedtest
{
// Names of the destroyed pieces, in the order their destructors ran. SetUp clears it, and TearDown
// adds to it when it frees the kept pieces, so a test has to read it in its own body.
std::vector<std::string> g_aDeleted;

// An object whose type, layer and drawing flag the test picks freely, so that document code which
// sorts objects by these three can be driven without building real walls, texts or load areas. Its
// name makes the resulting order readable, and its destructor records that it was really freed.
class CPiece : public CRObject
{
public:
    // Type 0 means untyped: the piece then reports the runtime class of CRObject itself. Any other
    // number is reported through the piece's own m_type.
    CPiece(std::string strName, WORD nType, int nLayer = 0, bool bDrawing = false)
        : m_strName(std::move(strName)), m_type(nType), m_bTyped(nType != 0), m_bDrawing(bDrawing)
    {
        // The layer is a member of the base class, so it cannot stand in the initializer list.
        m_nLayer = nLayer;
    }
    ~CPiece() override { g_aDeleted.push_back(m_strName); }
    CRuntimeClass* GetRuntimeClass() const override
    {
        // The returned class lies inside this piece, so the pointer is good only as long as the
        // piece lives. The cast is needed because this const method sees its members as const
        // while the signature returns a plain pointer.
        return m_bTyped ? const_cast<CRuntimeClass*>(&m_type.m_class) : CRObject::GetRuntimeClass();
    }
    int bIsDrawingObject() override { return m_bDrawing ? 1 : 0; }
    int nGetLayer() override { return m_nLayer; }

    std::string m_strName;
    CTypedProbeClass m_type;
    bool m_bTyped;
    bool m_bDrawing;
};

// Turns an array into names that a test can compare in one step, order included: a piece gives its
// name, a truss its mark. Everything else, such as a group or a null entry, becomes "?" and still
// counts as one place.
std::vector<std::string> aNames(const CObArray& a)
{
    std::vector<std::string> result;
    for (INT_PTR i = 0; i < a.GetSize(); ++i)
    {
        auto* pPiece = dynamic_cast<CPiece*>(a[i]);
        auto* pTruss = dynamic_cast<CRTruss*>(a[i]);
        result.push_back(pPiece != nullptr ? pPiece->m_strName
                         : pTruss != nullptr ? std::string((LPCTSTR)pTruss->m_strMark)
                                             : "?");
    }
    return result;
}

std::vector<std::string> aNames(const CRDrawingObList& list)
{
    CObArray a;
    CKapDoc::vCollectList(a, list);
    return aNames(a);
}

// Throws int when the call raised a framework exception of the class.
template <class E, class Fn>
void vExpectFrameworkThrow(Fn fn)
{
    // Framework exceptions are thrown as pointers that the catcher must delete, which EXPECT_THROW
    // would not do. The inner catch frees the exception and throws an int in its place, the type
    // the macro waits for. If fn returns normally, no int arrives and the check fails.
    EXPECT_THROW(
        {
            try
            {
                fn();
            }
            catch (E* e)
            {
                e->Delete();
                throw 1;
            }
        },
        int);
}

// Gives each test an empty document and one owner for the objects put into it. The lists of the
// document only borrow these objects, so one object may stand in several lists at once, as load
// areas do.
class SharedOps : public RuntimeDrivesTest
{
protected:
    void SetUp() override
    {
        RuntimeDrivesTest::SetUp();
        vUseResourceLibrary();
        g_aDeleted.clear();
    }
    void TearDown() override
    {
        // Emptying a list drops the pointers without deleting the objects. It has to happen before
        // vDeleteAll below, or the document would be left with pointers to freed objects when it
        // is destroyed after TearDown.
        for (CRDrawingObList* pList : {doc.pGetDrawingList(0), doc.pGetDrawingList(1), doc.pGetBackgroundList()})
            pList->RemoveAll();
        // The element type is spelled out so that accessors returning a more special array class
        // still convert to CObArray*.
        for (CObArray* pArray : std::initializer_list<CObArray*>{
                 doc.pGetLoadAreaAr(), doc.pGetLoadAreaAr2(), doc.pGetLoadAreaAr3(), doc.pGetBackgroundMLineAr(),
                 doc.pGetHelpLineAr(), doc.pGetTextAr(), doc.pGetWallAr(), doc.pGetTrussAr(), doc.pGetBraceAr(),
                 doc.pGetJoistSOPAr(), doc.pGetDeckingBoundaryAr()})
            pArray->RemoveAll();
        doc.pGetSelection()->RemoveAll();
        // Frees each object made with pMake exactly once, however many lists held it.
        CKapDoc::vDeleteAll(m_aKept);
        RuntimeDrivesTest::TearDown();
    }
    // Creates an object, a CPiece unless another class is named, and hands its ownership to
    // m_aKept. An object that the code under test deletes itself must be made with plain new
    // instead, or TearDown would delete it a second time.
    template <class T = CPiece, class... A>
    T* pMake(A&&... args)
    {
        auto* p = new T(std::forward<A>(args)...);
        m_aKept.Add(p);
        return p;
    }
    CRTruss* pTruss(const char* pszMark, int nLayer = 0)
    {
        auto* p = pMake<CRTruss>();
        p->m_strMark = pszMark;
        p->m_nLayer = nLayer;
        return p;
    }
    void vForget(CObject* pGone)
    {
        if (int n = iFindInArray(m_aKept, pGone); n >= 0)
            m_aKept.RemoveAt(n);
    }
    CKapDoc doc;
    // The only owner of the objects made with pMake and pTruss.
    CObArray m_aKept;
};

TEST_F(SharedOps, DrawingOrderMovesEachKindWithinItsOwnLists)
{
    CPiece* pArea = pMake("area", 86);
    CPiece* pArea3 = pMake("area 3", 86);
    CPiece* pArea2 = pMake("area 2", 86);
    doc.pGetLoadAreaAr3()->Add(pArea3);
    doc.pGetLoadAreaAr3()->Add(pArea);
    doc.pGetLoadAreaAr2()->Add(pArea2);
    // This list holds all three areas in an order of its own, so the check below can tell that the
    // moved area left it while the other two kept their order.
    doc.pGetLoadAreaAr()->Add(pArea3);
    doc.pGetLoadAreaAr()->Add(pArea);
    doc.pGetLoadAreaAr()->Add(pArea2);

    // To the top: the last of load areas 2, and out of load areas 3 and 1.
    doc.vChangeDrawingOrder(pArea, false);
    EXPECT_EQ(aNames(*doc.pGetLoadAreaAr3()), (std::vector<std::string>{"area 3"}));
    EXPECT_EQ(aNames(*doc.pGetLoadAreaAr2()), (std::vector<std::string>{"area 2", "area"}));
    EXPECT_EQ(aNames(*doc.pGetLoadAreaAr()), (std::vector<std::string>{"area 3", "area 2"}));
    // To the bottom: the first of load areas 3.
    doc.vChangeDrawingOrder(pArea, true);
    EXPECT_EQ(aNames(*doc.pGetLoadAreaAr3()), (std::vector<std::string>{"area", "area 3"}));
    EXPECT_EQ(aNames(*doc.pGetLoadAreaAr2()), (std::vector<std::string>{"area 2"}));

    CPiece* pLine = pMake("line", 1, 0, true);
    CPiece* pCircle = pMake("circle", 1, 0, true);
    // Start: list 1 is first, line and list 2 is circle, last. Moving the line to the top gives
    // first | circle, last, line; moving the circle to the bottom then gives circle, first | last,
    // line.
    doc.pGetDrawingList(0)->AddTail(pMake("first", 1, 0, true));
    doc.pGetDrawingList(0)->AddTail(pLine);
    doc.pGetDrawingList(1)->AddTail(pCircle);
    doc.pGetDrawingList(1)->AddTail(pMake("last", 1, 0, true));
    // A drawing object crosses between the lists: to the top it is the tail
    // of list 2, to the bottom the head of list 1.
    doc.vChangeDrawingOrder(pLine, false);
    doc.vChangeDrawingOrder(pCircle, true);
    EXPECT_EQ(aNames(*doc.pGetDrawingList(0)), (std::vector<std::string>{"circle", "first"}));
    EXPECT_EQ(aNames(*doc.pGetDrawingList(1)), (std::vector<std::string>{"last", "line"}));

    CRTruss* pA = pTruss("A");
    CRTruss* pB = pTruss("B");
    CRTruss* pC = pTruss("C");
    for (CRTruss* p : {pA, pB, pC})
        doc.pGetTrussAr()->Add(p);
    // From A, B, C the first call puts C in front, giving C, A, B; the second puts A at the end,
    // giving C, B, A. For trusses, too, the bottom is the start of the array and the top its end.
    doc.vChangeDrawingOrder(pC, true);
    doc.vChangeDrawingOrder(pA, false);
    EXPECT_EQ(aNames(*doc.pGetTrussAr()), (std::vector<std::string>{"C", "B", "A"}));

    // An object of no ordered kind stays where it is, and nothing is lost.
    CPiece* pText = pMake("text", 8);
    doc.pGetTextAr()->Add(pText);
    doc.vChangeDrawingOrder(pText, true);
    // A null object is accepted and changes nothing.
    doc.vChangeDrawingOrder(nullptr, true);
    EXPECT_EQ(aNames(*doc.pGetTextAr()), (std::vector<std::string>{"text"}));
    EXPECT_EQ(doc.pGetTrussAr()->GetSize(), 3);
}

TEST_F(SharedOps, AGroupTakesItsPlaceInTheDrawingOrderLikeTheObjectsItGroups)
{
    // The group is no CPiece, so it shows up as "?" in the lists compared below.
    auto* pGroup = pMake<CRGroupObject>();
    doc.pGetDrawingList(0)->AddTail(pMake("first", 1, 0, true));
    doc.pGetDrawingList(0)->AddTail(pGroup);
    doc.pGetDrawingList(1)->AddTail(pMake("last", 1, 0, true));
    // The group is the tail of its own list, yet not last in order, because the second list is
    // drawn after the first and is not empty.
    EXPECT_FALSE(doc.bIsLastInOrder(pGroup));
    doc.vChangeDrawingOrder(pGroup, false);
    EXPECT_EQ(aNames(*doc.pGetDrawingList(0)), (std::vector<std::string>{"first"}));
    EXPECT_EQ(aNames(*doc.pGetDrawingList(1)), (std::vector<std::string>{"last", "?"}));
    EXPECT_TRUE(doc.bIsLastInOrder(pGroup));
    doc.vChangeDrawingOrder(pGroup, true);
    EXPECT_EQ(aNames(*doc.pGetDrawingList(0)), (std::vector<std::string>{"?", "first"}));
    EXPECT_TRUE(doc.bIsFirstInOrder(pGroup));
}

TEST_F(SharedOps, AllObjectsComeKindByKindThenTheDrawingLists)
{
    // The objects go in exactly in the reverse of the expected order, so the result can only come
    // from the sequence of kinds and not from the order of insertion.
    doc.pGetDrawingList(1)->AddTail(pMake("list 2", 1, 0, true));
    doc.pGetDrawingList(0)->AddTail(pMake("list 1", 1, 0, true));
    doc.pGetJoistSOPAr()->Add(pMake("sop", 95));
    doc.pGetLoadAreaAr3()->Add(pMake("area 3", 86));
    doc.pGetLoadAreaAr2()->Add(pMake("area 2", 86));
    // Load areas 1 repeat those of 2 and 3; they are not listed twice.
    doc.pGetLoadAreaAr()->Add(doc.pGetLoadAreaAr3()->GetAt(0));
    doc.pGetTextAr()->Add(pMake("text", 8));
    doc.pGetTrussAr()->Add(pTruss("T1"));
    doc.pGetWallAr()->Add(pMake("wall", 2));
    doc.pGetHelpLineAr()->Add(pMake("help", 1));
    CObArray aAll;
    doc.vGetAllObjects(aAll);
    EXPECT_EQ(aNames(aAll), (std::vector<std::string>{"help", "wall", "T1", "text", "area 2", "area 3", "sop",
                                                      "list 1", "list 2"}));
}

TEST_F(SharedOps, LayerNeighboursFollowTheAllLayersSettings)
{
    CRTruss* pOnOne = pTruss("T1", 1);
    CRTruss* pOnTwo = pTruss("T2", 2);
    doc.pGetTrussAr()->Add(pOnOne);
    doc.pGetTrussAr()->Add(pOnTwo);
    doc.pGetWallAr()->Add(pMake("wall 1", 2, 1));
    doc.pGetWallAr()->Add(pMake("wall 2", 2, 2));
    // This piece stands in no list of the document; the query only needs its layer.
    CPiece* pAsking = pMake("asking", 1, 2);

    struct Case
    {
        int nSetting164;
        std::vector<std::string> aWalls, aTrusses;
    };
    // With setting 164 at 0, the truss on layer 1 gets only the wall of layer 1, and the piece on
    // layer 2 only the truss of layer 2. With 1, the layer no longer matters and both queries
    // return everything.
    for (const Case& c : {Case{0, {"wall 1"}, {"T2"}}, Case{1, {"wall 1", "wall 2"}, {"T1", "T2"}}})
    {
        doc.pGetCommon()->vSetInt(164, c.nSetting164);
        CObArray aWalls, aTrusses;
        doc.vGetWallsForTruss(pOnOne, aWalls);
        doc.vGetTrussesOnLayerOf(pAsking, aTrusses);
        EXPECT_EQ(aNames(aWalls), c.aWalls) << c.nSetting164;
        EXPECT_EQ(aNames(aTrusses), c.aTrusses) << c.nSetting164;
    }
}

TEST_F(SharedOps, BackgroundOnChosenLayersIsDeletedAndTheRestStays)
{
    CPiece* pKept = pMake("kept", 1, 7);
    doc.pGetBackgroundList()->AddTail(pKept);
    // Made with plain new because the call under test deletes these pieces; only the ones that
    // stay belong to m_aKept.
    doc.pGetBackgroundList()->AddTail(new CPiece("gone", 1, 3));
    doc.pGetBackgroundList()->AddTail(new CPiece("gone too", 1, 5));
    CPiece* pLineKept = pMake("line kept", 5, 7);
    doc.pGetBackgroundMLineAr()->Add(new CPiece("line gone", 5, 5));
    doc.pGetBackgroundMLineAr()->Add(pLineKept);
    CUIntArray aLayers;
    aLayers.Add(3);
    aLayers.Add(5);
    doc.vDeleteBackgroundOnLayers(aLayers);
    EXPECT_EQ(aNames(*doc.pGetBackgroundList()), (std::vector<std::string>{"kept"}));
    EXPECT_EQ(aNames(*doc.pGetBackgroundMLineAr()), (std::vector<std::string>{"line kept"}));
    // A multiset ignores the order of deletion but still counts, so a piece destroyed twice would
    // show.
    std::multiset<std::string> deleted(g_aDeleted.begin(), g_aDeleted.end());
    EXPECT_EQ(deleted, (std::multiset<std::string>{"gone", "gone too", "line gone"}));
}

TEST_F(SharedOps, TypeFiltersAndTheReadersLoadAreas)
{
    CPiece* pText = pMake("text", 8);
    CPiece* pArea = pMake("area", 86);
    CPiece* pKnownArea = pMake("known area", 86);
    CPiece* pLine = pMake("line", 1, 0, true);
    CObArray aMixed;
    for (CPiece* p : {pText, pArea, pLine, pKnownArea})
        aMixed.Add(p);

    CObArray aCopy;
    vCopyObjectsNotOfType(86, aMixed, aCopy);
    EXPECT_EQ(aNames(aCopy), (std::vector<std::string>{"text", "line"}));
    // The text is still there to be removed, since the copy above left its source as it was.
    vRemoveObjectsOfType(8, aMixed);
    EXPECT_EQ(aNames(aMixed), (std::vector<std::string>{"area", "line", "known area"}));

    CRDrawingObList list;
    for (CPiece* p : {pArea, pLine, pKnownArea})
        list.AddTail(p);
    CObArray aTarget;
    // An area on the known list leaves the drawing list like the others but is not added to the
    // target, so it is not taken over twice.
    vMoveLoadAreasFromList(list, aTarget, {pKnownArea});
    EXPECT_EQ(aNames(list), (std::vector<std::string>{"line"}));
    EXPECT_EQ(aNames(aTarget), (std::vector<std::string>{"area"}));
    list.RemoveAll();
}

TEST_F(SharedOps, BraceLeavesTheActiveDocumentsBraces)
{
    // vRemoveFromBraceList gets no document and works on the active one, so the fixture's document
    // has to be made active first.
    CForcedDocScope forced(&doc);
    CPiece* pBrace = pMake("brace", 0);
    CPiece* pOther = pMake("other", 0);
    doc.pGetBraceAr()->Add(pBrace);
    doc.pGetBraceAr()->Add(pOther);
    vRemoveFromBraceList(pBrace);
    // Removing a brace that is no longer in the list does nothing; in particular the other brace
    // stays.
    vRemoveFromBraceList(pBrace);
    EXPECT_EQ(aNames(*doc.pGetBraceAr()), (std::vector<std::string>{"other"}));
}

TEST_F(SharedOps, DesignCommandsSkipTrussesWithoutDesignFiles)
{
    CRTruss* pSelected = pTruss("T1");
    doc.pGetTrussAr()->Add(pSelected);
    doc.pGetSelection()->Add(pSelected);
    // The selection may hold objects that are not trusses; the text must not turn up in the result
    // either.
    doc.pGetSelection()->Add(pMake("text", 8));
    for (bool bAll : {false, true})
    {
        CRTrussAr aTrusses;
        doc.vGetDesignedTrusses(aTrusses, bAll);
        EXPECT_EQ(aTrusses.GetSize(), 0) << bAll;
    }
}

TEST_F(SharedOps, SettersWriteOneValueAndRefuseBadIndexes)
{
    doc.vSetJobText(14, "last");
    EXPECT_EQ(doc.strGetJobText(14), CString("last"));
    // There are 15 job texts, so 14 is the last valid index and -1 and 15 lie just outside on
    // either side.
    for (int nBad : {-1, 15})
        vExpectFrameworkThrow<CException>([&] { doc.vSetJobText(nBad, "x"); });

    CRPrimitiveTypeAr<double>* pValues = doc.pGetRealArray(57);
    for (int i = 0; i < 6; ++i)
        pValues->Add(i);
    // After six added values the setter still refuses; it does not extend the array itself. The
    // seventh value makes room for the one it writes.
    vExpectFrameworkThrow<CException>([&] { doc.vSetJoistPageValue(300.0); });
    pValues->Add(0.0);
    doc.vSetJoistPageValue(300.0);
    EXPECT_EQ(doc.dGetJoistValue(), 300.0);

    doc.pGetCommon()->vSetInt(21, 4);
    doc.vSetCommonInt21Override(9);
    EXPECT_EQ(doc.nGetCommonInt21(), 9);
    // An override of -1 means none: the getter falls back to the common value 4, which the
    // override of 9 had hidden but not changed.
    doc.vSetCommonInt21Override(-1);
    EXPECT_EQ(doc.nGetCommonInt21(), 4);
    doc.vSetCommonInt22Override(2);
    EXPECT_EQ(doc.nGetCommonInt22(), 2);

    doc.vSetTemplateName("roof.kqt");
    EXPECT_EQ(doc.strGetTemplateName(), CString("roof.kqt"));
    doc.vSetCommonText(24, "frame02.sec");
    EXPECT_EQ(doc.strGetCommonText(24), CString("frame02.sec"));

    CStringArray aFirst, aSecond, aOut1, aOut2;
    aFirst.Add("a");
    aSecond.Add("b");
    aSecond.Add("c");
    // The last argument picks the pair of lists, true for the second, both when writing and when
    // reading.
    doc.vSetTextLists(aFirst, aSecond, true);
    doc.vGetTextLists(aOut1, aOut2, false);
    EXPECT_EQ(aOut1.GetSize() + aOut2.GetSize(), 0) << "the first pair is untouched";
    doc.vGetTextLists(aOut1, aOut2, true);
    ASSERT_EQ(aOut2.GetSize(), 2);
    EXPECT_EQ(aOut1[0], CString("a"));
    EXPECT_EQ(aOut2[1], CString("c"));
}

TEST_F(SharedOps, PreviewIsACountAndBytesAndIsKeptOnlyByAPreviewRead)
{
    // Without a plan view there is no picture: a count of 0.
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        doc.vWritePreview(ar, 0);
        ar << int(77);
        ar.Close();
    }
    // Four bytes for the count 0 and four for the 77 that follows it, so an absent picture adds
    // nothing beyond its count.
    EXPECT_EQ(file.GetLength(), 8u);

    // A picture of four bytes is read whole; the next value follows it.
    std::vector<BYTE> aBytes = {4, 0, 0, 0, 1, 2, 3, 4, 77, 0, 0, 0};
    CMemFile input(aBytes.data(), (UINT)aBytes.size());
    CArchive ar(&input, CArchive::load);
    // The count is stored low byte first: 4, 0, 0, 0 is four, followed by the bytes 1 to 4. Had
    // the read stopped early or run on, the next integer would not be 77.
    doc.vReadPreview(ar, 1);
    int nNext = 0;
    ar >> nNext;
    EXPECT_EQ(nNext, 77);

    // Only the direction of this archive matters: writing a preview into a loading archive is
    // refused with an archive exception.
    CArchive arLoading(&input, CArchive::load);
    vExpectFrameworkThrow<CArchiveException>([&] { doc.vWritePreview(arLoading, 0); });
}

TEST_F(SharedOps, ReadOnlyProjectsSayItInTheirTitle)
{
    doc.vComposeTitle("House", false);
    const CString strWritable = doc.GetTitle();
    EXPECT_EQ(strWritable.Find("(Read Only)"), -1);
    doc.m_bWritable = 0;
    doc.vComposeTitle("House", false);
    EXPECT_EQ(doc.GetTitle(), strWritable + " (Read Only)");
    // Composing again does not repeat the endings.
    doc.vComposeTitle(doc.GetTitle(), false);
    EXPECT_EQ(doc.GetTitle(), strWritable + " (Read Only)");
    // With true the name is used as it stands, without the read-only ending although the document
    // is still read-only.
    doc.vComposeTitle("Print job", true);
    EXPECT_EQ(doc.GetTitle(), CString("Print job"));
}

TEST_F(SharedOps, DeletingAFolderTakesItsFilesAndThenTheFolder)
{
    const std::filesystem::path folder = m_root / "drives" / "c" / "unpacked";
    std::filesystem::create_directories(folder);
    // Each stream is a temporary that closes at the end of its statement, so no file is still open
    // when the folder is deleted.
    for (const char* pszName : {"plan.kqp", "T1.zqi"})
        std::ofstream(folder / pszName) << "x";
    vDeleteFolder("C:\\unpacked\\");
    EXPECT_FALSE(std::filesystem::exists(folder));
    // A folder that is not there is no error.
    vDeleteFolder("C:\\unpacked\\");
    vDeleteFolder("");
}
// Changing a project to a Eurocode carries the load values over by kind: a
// record of the new areas is found in the project's area from its own
// place on, round to the start once; the code's own kinds keep their values.
TEST_F(SharedOps, LoadValuesCarryOverByKindFromTheirOwnPlaceRoundOnce)
{
    // Builds a load area from pairs of kind and value; the position of a pair is the place from
    // which its search starts.
    auto area = [&](std::initializer_list<std::pair<int, double>> records) {
        auto* pArea = pMake<CRLoadArea>();
        for (auto [nKind, dValue] : records)
        {
            auto* pInfo = new CRLoadInfo("", nKind, 1);
            pInfo->m_adValues[0] = dValue;
            pArea->m_aLoadCases.Add(pInfo);
        }
        return pArea;
    };
    // Lists the first value of each record as whole numbers, in the order of the records.
    auto values = [](CRLoadArea* pArea) {
        std::string str;
        for (INT_PTR i = 0; i < pArea->m_aLoadCases.GetSize(); ++i)
            str += (i > 0 ? " " : "") + std::to_string(int(pArea->m_aLoadCases[i]->m_adValues[0]));
        return str;
    };
    // Records by place: 9 from place 1 lands at 3, 5 at 2 gets 52, 7 from 3 goes round to 1, and 5
    // at 4 gets 54. The last 5, from place 5, starts over and replaces the 52 at 2 with 55. Kind
    // 23 keeps its 0, hence "0 73 55 91 54".
    CRLoadArea* pOwn = area({{23, 0}, {7, 0}, {5, 0}, {9, 0}, {5, 0}});
    // An area made only of kinds that keep their own values, so none of the 99s may arrive.
    CRLoadArea* pOwnKept = area({{15, 0}, {23, 0}, {24, 0}, {29, 0}});
    doc.pGetLoadAreaAr()->Add(pOwn);
    doc.pGetLoadAreaAr()->Add(pOwnKept);
    CObArray aGiven;
    // Kind 7 at place 3 is found by going round; the last 5 lies past the
    // end and is searched from the start.
    aGiven.Add(area({{23, 99}, {9, 91}, {5, 52}, {7, 73}, {5, 54}, {5, 55}}));
    aGiven.Add(area({{15, 99}, {23, 99}, {24, 99}, {29, 99}}));

    doc.eDesignCode = 3;
    EXPECT_FALSE(doc.bCopyLoadValues(aGiven)) << "not a Eurocode";
    EXPECT_EQ(values(pOwn), "0 0 0 0 0");
    doc.eDesignCode = 102;
    // One given area against two in the project: the call refuses before copying anything, even
    // into the area that would have matched.
    CObArray aOne;
    aOne.Add(aGiven[0]);
    EXPECT_FALSE(doc.bCopyLoadValues(aOne)) << "another number of areas";
    EXPECT_EQ(values(pOwn), "0 0 0 0 0");
    // The second code starts from the values the first one left; copying again gives the same
    // result.
    for (int nCode : {102, 109})
    {
        doc.eDesignCode = nCode;
        EXPECT_TRUE(doc.bCopyLoadValues(aGiven)) << nCode;
        EXPECT_EQ(values(pOwn), "0 73 55 91 54");
        EXPECT_EQ(values(pOwnKept), "0 0 0 0");
    }
}
} // namespace kv_kapdocsharedtest
