// A document's project file as bytes, as the tests write and compare it.
#pragma once

#include "app/KapDoc.h"
#include "platform/afx/AfxArchive.h"
#include "platform/afx/AfxFile.h"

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
