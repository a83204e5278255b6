#pragma once

namespace rtf {

// What the caller sets about a read.
struct ReadOptions {
    // The decoded-size limit of one embedded picture (MiB): a picture that would take more is
    // skipped like one that cannot be decoded. The program passes the limit it holds every
    // picture it reads to; the default is that same limit, for callers without one of their own.
    int pictureAllocationLimitMiB = 256;
};

}
