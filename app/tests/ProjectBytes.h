// A document's project file as bytes, as the tests write and compare it.
#pragma once

#include "app/KapDoc.h"
#include "platform/afx/AfxArchive.h"
#include "platform/afx/AfxFile.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "walls/RWall.h"
#include "walls/RWallAr.h"
#include "walls/RWallType.h"

#include <vector>

inline std::vector<BYTE> aBytesOf(CMemFile& file)
{
    std::vector<BYTE> aBytes((size_t)file.GetLength());
    file.SeekToBegin();
    file.Read(aBytes.data(), (UINT)aBytes.size());
    return aBytes;
}

inline std::vector<BYTE> aWrite(CKapDoc& doc)
{
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    ar.m_pDocument = &doc;
    doc.Serialize(ar);
    ar.Close();
    return aBytesOf(file);
}

// Reads project-file bytes into the document as opening a project does.
inline void vReadBytes(CKapDoc& doc, std::vector<BYTE>& aBytes)
{
    CMemFile file(aBytes.data(), (UINT)aBytes.size());
    CArchive ar(&file, CArchive::load);
    ar.m_pDocument = &doc;
    doc.Serialize(ar);
}

// Two parallel walls of one type, 6 m apart, and a truss T1 and T2: the least
// house every part of the project file has something to write for.
inline void vAddTwoWallsAndTrusses(CKapDoc& doc)
{
    doc.pGetWallTypeAr()->Add(new CRWallType("Outer", 200.0, 0.0, 0.0, 0));
    for (int i = 0; i < 2; ++i)
    {
        auto* pWall = new CRWall;
        pWall->pWallType = doc.pGetWallTypeAr()->GetAt(0);
        pWall->PntStart = CGPoint(0.0, 6000.0 * i, 0.0);
        pWall->PntEnd = CGPoint(10000.0, 6000.0 * i, 0.0);
        doc.pGetWallAr()->Add(pWall);
        auto* pTruss = new CRTruss;
        pTruss->m_strMark = i == 0 ? "T1" : "T2";
        pTruss->m_nUniqueId = 100 + i;
        doc.pGetTrussAr()->Add(pTruss);
    }
}
