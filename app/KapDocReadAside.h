// A document made on a worker thread only to read a file (the project
// search reads the job texts of every project it passes) stays off the list
// of open documents, which the user-interface thread walks meanwhile. The
// guard must cover both the making and the deleting of such documents.
#pragma once

class CKapDocReadAside
{
public:
    CKapDocReadAside();
    ~CKapDocReadAside();
    CKapDocReadAside(const CKapDocReadAside&) = delete;
    CKapDocReadAside& operator=(const CKapDocReadAside&) = delete;

    static bool bActive();
};
