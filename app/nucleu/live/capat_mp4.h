#pragma once
// Where a fragmented MP4 stream, as a camera sends its live picture, can end so that every
// fragment in it is whole. A camera's live MP4 is an initialisation part (ftyp, moov) followed
// by fragments, each a moof box and the mdat box of its samples; a recording stopped at any
// moment ends inside a fragment, and players report that damaged tail as an error. Fed with the
// stream's bytes as they arrive, this remembers where the last whole fragment ended, so that
// the saved file can end there.
//
// Only top-level box headers are read: no copy of the stream is kept, the cost is a few
// comparisons per box and 16 bytes of state. A stream that is not such a box sequence (it does
// not start with ftyp, a box is malformed, or one runs "to the end of the file") is never cut.
#include <QByteArrayView>
#include <QtGlobal>

class CapatMp4 {
public:
    // The next bytes of the stream.
    void adauga(QByteArrayView bucata);

    // Bytes received so far.
    qint64 primite() const { return primite_; }
    // How much of what was received to keep: the end of the last whole fragment (a moof box
    // and the whole mdat after it) when the stream is a fragmented MP4 box sequence holding at
    // least one; otherwise everything received.
    qint64 lungimePastrata() const { return valid_ && capat_ > 0 ? capat_ : primite_; }

private:
    void cutieIntreaga();

    qint64 primite_ = 0;
    qint64 inceputCutie_ = 0;  // where the current box starts
    qint64 sfarsitCutie_ = -1; // where it ends; -1 while its header is still coming
    unsigned char antet_[16] {};
    int inAntet_ = 0;
    char tip_[4] {};
    bool valid_ = true;
    bool dupaMoof_ = false;    // a moof is whole and waits for its mdat
    qint64 capat_ = 0;         // the end of the last whole fragment
};
