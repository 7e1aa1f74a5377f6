// Project files the readers must refuse whole, found by fuzzing: each is
// read as the document reads a project file, must fail with the read-error
// message, leave no list holding what it cannot trust, and let the document
// go without touching freed memory.
#include "runtime/tests/DriverTestSupport.h"

#include "app/tests/ProjectBytes.h"

#include "app/KapDoc.h"
#include "platform/afx/AfxArchive.h"
#include "platform/afx/AfxFile.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "trussdata/RFormats.h"
#include "trussedit/RPieceAr.h"
#include "trussedit/RSepPiece.h"
#include "views/RDetail.h"
#include "walls/RWall.h"
#include "walls/RWallAr.h"
#include "walls/RWallType.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{
// The first byte chose the reader when the inputs were found; 0 is the
// project reader, which is what these are.
std::vector<BYTE> aProjectBody(const std::string& strName)
{
    const char* pszData = std::getenv("KV_TEST_DATA");
    std::ifstream in(std::string(pszData != nullptr ? pszData : ".") + "/reliability/" + strName, std::ios::binary);
    std::vector<BYTE> aBytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!aBytes.empty())
        aBytes.erase(aBytes.begin());
    return aBytes;
}

void vRead(CKapDoc& doc, std::vector<BYTE>& aBytes) { vReadBytes(doc, aBytes); }

void vExpectOnlyTrussesAndWalls(CKapDoc& doc)
{
    for (INT_PTR i = 0; i < doc.pGetTrussAr()->GetSize(); ++i)
    {
        CObject* p = doc.pGetTrussAr()->GetAt(i);
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(p->IsKindOf(RUNTIME_CLASS(CRTruss)));
    }
    for (INT_PTR i = 0; i < doc.pGetWallAr()->GetSize(); ++i)
    {
        CObject* p = doc.pGetWallAr()->GetAt(i);
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(p->IsKindOf(RUNTIME_CLASS(CRWall)));
    }
}
} // namespace

class DamagedProjectTest : public RuntimeDriverTest
{
};

TEST_F(DamagedProjectTest, DamagedFilesFailWithTheReadErrorAndLeaveNothingUntrusted)
{
    const struct
    {
        const char* pszFile;
        const char* pszFault;
    } aCases[] = {
        {"project-crash-3d6cf60705701a59.min", "a null entry in the truss list"},
        {"project-crash-6ef22882b3ef7e84", "a null entry in the truss list, met by the pair loop"},
        {"project-crash-2f30a777275210a5", "a circle in the truss list"},
        {"project-crash-fdb2ed98c263e3ef.min", "one line type held by two lists"},
        {"project-crash-107eaa2a136d2ad8", "an array count far beyond the file"},
        {"project-roundtrip-format262-trusses.bin", "two trusses saved for 7.00 by a writer one value out of step"},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszFault);
        CKvTestDriver::Reset();
        CKvTestDriver::AnswerMessageBox(64715, IDOK);
        std::vector<BYTE> aBytes = aProjectBody(c.pszFile);
        ASSERT_FALSE(aBytes.empty()) << c.pszFile;
        {
            CKapDoc doc;
            vRead(doc, aBytes);
            EXPECT_TRUE(doc.bSerializeFailed());
            vExpectOnlyTrussesAndWalls(doc);
        } // the document goes here: nothing is deleted twice
        EXPECT_EQ(CKvTestDriver::MessageBoxes().size(), 1u);
    }
}

TEST_F(DamagedProjectTest, EverySaveInVersionReadsBackAsItWasWritten)
{
    // 0 is the current format, 1 to 22 the older programs offered.
    for (int nVersion = 0; nVersion <= 22; ++nVersion)
    {
        SCOPED_TRACE("save-in version " + std::to_string(nVersion));
        CKvTestDriver::Reset();
        CKapDoc written;
        written.vUpdateSaveInVersion(nVersion);
        vAddTwoWallsAndTrusses(written);
        const std::vector<BYTE> aFirst = aWrite(written);

        std::vector<BYTE> aBytes = aFirst;
        CKapDoc read;
        vRead(read, aBytes);
        ASSERT_FALSE(read.bSerializeFailed());
        ASSERT_EQ(read.pGetTrussAr()->GetSize(), 2);
        ASSERT_EQ(read.pGetWallAr()->GetSize(), 2);
        vExpectOnlyTrussesAndWalls(read);
        EXPECT_EQ(read.pGetTrussAr()->pGetTruss(1)->m_strMark, "T2");
        EXPECT_EQ(static_cast<CRWall*>(read.pGetWallAr()->GetAt(1))->PntEnd.y, 6000.0);
        // Reading an old format inserts the types that program lacked; a
        // file written for it leaves them out, so the catalogue stays the same
        // however often the project goes back and forth.
        read.vUpdateSaveInVersion(nVersion);
        std::vector<BYTE> aSecond = aWrite(read);
        CKapDoc again;
        vRead(again, aSecond);
        ASSERT_FALSE(again.bSerializeFailed());
        EXPECT_EQ(again.pGetFormats()->nGetTypeCount(), read.pGetFormats()->nGetTypeCount());
        EXPECT_EQ(again.pGetTrussAr()->GetSize(), 2);
        EXPECT_TRUE(CKvTestDriver::MessageBoxes().empty());
    }
}

// A file may hand one object to two of the document's lists only where one
// of them merely points at what the other owns. Lists that own what they
// read refuse an object another list of the file already holds, so the
// project closes without deleting it twice.
TEST_F(DamagedProjectTest, AnObjectTheFileGivesToTwoOwningListsIsRefused)
{
    const struct
    {
        const char* pszList;
        CRObAr* (*pList)(CKapDoc&);
        CObject* (*pMake)();
    } aCases[] = {
        {"print preview details", [](CKapDoc& doc) { return doc.pGetDetailAr(); }, []() -> CObject* { return new CRDetail; }},
        {"separate pieces", [](CKapDoc& doc) -> CRObAr* { return doc.pGetPieceAr(); },
         []() -> CObject* { return new CRSepPiece; }},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszList);
        CKvTestDriver::Reset();
        CKvTestDriver::AnswerMessageBox(64715, IDOK);
        std::vector<BYTE> aBytes;
        {
            CKapDoc written;
            vAddTwoWallsAndTrusses(written);
            CObject* pShared = c.pMake();
            c.pList(written)->Add(pShared);
            written.pGetImportedObjectAr()->Add(pShared);
            aBytes = aWrite(written);
            written.pGetImportedObjectAr()->RemoveAll();
        }
        {
            CKapDoc read;
            vRead(read, aBytes);
            EXPECT_TRUE(read.bSerializeFailed());
        } // the document goes here: nothing is deleted twice
        EXPECT_EQ(CKvTestDriver::MessageBoxes().size(), 1u);
    }
}
