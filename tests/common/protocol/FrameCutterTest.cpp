/*
 * Tests FrameCutter and its FrameContext, which is also driven on its own. FrameCutter cuts a byte
 * stream into seat frames, each an 8-byte header of command and length followed by the body, and
 * hands every finished frame to a callback. A header whose length is below 1 or above the cutter's
 * cap makes Feed return false. After that the cutter takes nothing until Reset, which also drops
 * any half-read frame. In a pull loop, needed() says how many bytes the next Take consumes: 8
 * while state() is 1 and a header is awaited, the body length while it is 0.
 */
#include "common/protocol/FrameCutter.h"

#include <limits>

#include <gtest/gtest.h>

#include <QList>

#include "common/protocol/MessageCatalogue.h"
#include "common/protocol/SeatBody.h"

namespace {

struct CutResult
{
    QList<SeatFrame> frames;
    bool ok = true;
};

// Feeds the chunks in order and stops at the first refused one, so frames cut before a failure
// stay in the result.
CutResult Cut(FrameCutter& cutter, const QList<QByteArrayView>& chunks)
{
    CutResult result;
    for (QByteArrayView chunk : chunks) {
        // QByteArrayView owns no bytes, so each body is copied before the frame is kept.
        result.ok = cutter.Feed(chunk, [&](const SeatFrameView& frame) {
            result.frames.append(SeatFrame{frame.command, frame.body.toByteArray()});
        });
        if (!result.ok)
            break;
    }
    return result;
}

QByteArray Header(qint32 command, qint32 length)
{
    return Int32Body(command) + Int32Body(length);
}

const QList<SeatFrame> ThreeFrames = {
    {MsgCallCooldown, Int32Body(30)},
    {MsgSeatHello, QByteArray("PC01-\xCD\xF8\xB0\xC9")},
    {MsgSongPrices, Int32Body(2) + Int32Body(1)},
};

QByteArray Stream(const QList<SeatFrame>& frames)
{
    QByteArray bytes;
    for (const SeatFrame& frame : frames)
        bytes += SeatFrameBytes(frame.command, frame.body);
    return bytes;
}

} // namespace

TEST(FrameCutterTest, YieldsEachFrameOnceAndInOrderAtEverySplit)
{
    const QByteArray stream = Stream(ThreeFrames);
    {
        FrameCutter cutter(MaxFrameLengthFromSeat);
        const CutResult whole = Cut(cutter, {stream});
        EXPECT_TRUE(whole.ok);
        EXPECT_EQ(whole.frames, ThreeFrames);
        // State 1 is the cutter waiting for a header again once the last frame is out.
        EXPECT_EQ(cutter.context().state(), 1);
    }
    // Every pair of cut points: three chunks, some of them empty, covering every single split too.
    const QByteArrayView view(stream);
    // The stream is 45 bytes (bodies of 4, 9 and 8 plus three 8-byte headers), so these loops
    // build 46 × 47 / 2 = 1081 cutters.
    for (qsizetype first = 0; first <= stream.size(); ++first) {
        for (qsizetype second = first; second <= stream.size(); ++second) {
            FrameCutter cutter(MaxFrameLengthFromSeat);
            const CutResult result =
                Cut(cutter, {view.first(first), view.sliced(first, second - first), view.sliced(second)});
            // ASSERT ends the test at the first failing split rather than reporting every later
            // one too.
            ASSERT_TRUE(result.ok) << first << "," << second;
            ASSERT_EQ(result.frames, ThreeFrames) << first << "," << second;
        }
    }
    FrameCutter bytewise(MaxFrameLengthFromSeat);
    QList<QByteArrayView> bytes;
    for (qsizetype i = 0; i < stream.size(); ++i)
        bytes.append(view.sliced(i, 1));
    EXPECT_EQ(Cut(bytewise, bytes).frames, ThreeFrames);
}

TEST(FrameCutterTest, LengthBelowOneOrAboveTheCapFailsAtTheHeader)
{
    struct Case
    {
        qint32 cap;
        qint32 length;
        bool ok;
    };
    // The cap is inclusive. Zero, negatives and the int32 extremes are refused. The two protocol
    // caps are 1 MiB from a seat and 16 MiB from the counter.
    const Case cases[] = {
        {16, 16, true},
        {16, 17, false},
        {16, 0, false},
        {16, -1, false},
        {16, std::numeric_limits<qint32>::min(), false},
        {16, std::numeric_limits<qint32>::max(), false},
        {MaxFrameLengthFromSeat, 1 << 20, true},
        {MaxFrameLengthFromSeat, (1 << 20) + 1, false},
        {MaxFrameLengthFromCounter, 16 << 20, true},
        {MaxFrameLengthFromCounter, (16 << 20) + 1, false},
    };
    for (const Case& c : cases) {
        FrameCutter cutter(c.cap);
        // A good frame, then the header under test with no body yet: the verdict must not wait for it.
        const CutResult result = Cut(cutter, {SeatFrameBytes(MsgText, "hi") + Header(MsgGoodsImage, c.length)});
        EXPECT_EQ(result.ok, c.ok) << c.cap << " " << c.length;
        ASSERT_EQ(result.frames.size(), 1);
        // The frame ahead of the bad header is still delivered by the same Feed call that fails.
        EXPECT_EQ(result.frames[0], (SeatFrame{MsgText, "hi"}));
        EXPECT_EQ(cutter.context().failed(), !c.ok);
    }
}

TEST(FrameCutterTest, FailedCutterTakesNothingUntilReset)
{
    FrameCutter cutter(16);
    const QByteArray good = SeatFrameBytes(MsgText, "ok");
    // A zero length fails at once, and after that even a well-formed frame is neither cut nor
    // accepted.
    EXPECT_FALSE(Cut(cutter, {Header(MsgText, 0)}).ok);
    const CutResult after = Cut(cutter, {good});
    EXPECT_FALSE(after.ok);
    EXPECT_TRUE(after.frames.isEmpty());

    cutter.Reset();
    const CutResult fresh = Cut(cutter, {good});
    EXPECT_TRUE(fresh.ok);
    EXPECT_EQ(fresh.frames, (QList<SeatFrame>{{MsgText, "ok"}}));
}

TEST(FrameCutterTest, ResetDropsAFrameCutOffByAClosedConnection)
{
    FrameCutter cutter(MaxFrameLengthFromCounter);
    const QByteArray stream = Stream(ThreeFrames);
    // The 13 bytes are the 12-byte first frame plus one header byte; Reset must drop that stray
    // byte, or the restarted stream would be read out of step.
    ASSERT_TRUE(Cut(cutter, {QByteArrayView(stream).first(13)}).ok);
    cutter.Reset();
    EXPECT_EQ(Cut(cutter, {stream}).frames, ThreeFrames);
}

// The counter's socket layer reports how many bytes it holds and hands out exactly the number asked for.
TEST(FrameCutterTest, FrameContextServesAPullReceiveLoop)
{
    // Fetch hands out exactly size bytes or nothing, and refuse makes it fail even while enough
    // bytes are there.
    struct PullConnection
    {
        QByteArray buffered;
        bool refuse = false;

        bool Fetch(qint32 size, QByteArray& out)
        {
            if (refuse || buffered.size() < size)
                return false;
            out = buffered.first(size);
            buffered.remove(0, size);
            return true;
        }
    };
    FrameContext context(MaxFrameLengthFromSeat);
    PullConnection connection;
    QList<SeatFrame> delivered;
    auto onReceive = [&] {
        qsizetype available = connection.buffered.size();
        QByteArray taken;
        // available is counted once per notification and lowered by each step, so bytes short of
        // needed() stay buffered for the next call.
        while (available >= context.needed()) {
            const qint32 step = context.needed();
            if (!connection.Fetch(step, taken))
                break;
            available -= step;
            SeatFrameView frame;
            if (context.Take(taken.constData(), frame) == FrameContext::Step::FrameComplete)
                delivered.append(SeatFrame{frame.command, frame.body.toByteArray()});
        }
    };

    // A header alone: a body of its length is awaited.
    connection.buffered = Header(MsgSongRequest, 9);
    // The 8-byte header is taken: the context now waits for 9 body bytes and remembers the
    // command.
    onReceive();
    EXPECT_EQ(context.state(), 0);
    EXPECT_EQ(context.needed(), 9);
    EXPECT_EQ(context.pendingCommand(), MsgSongRequest);
    EXPECT_TRUE(delivered.isEmpty());

    // Part of the body stays buffered and is counted again with the rest.
    connection.buffered += QByteArray("\x05\0\0\0hap", 7);
    onReceive();
    EXPECT_TRUE(delivered.isEmpty());
    EXPECT_EQ(connection.buffered.size(), 7);

    // The library refuses once: nothing changes, the bytes wait for the next notification.
    connection.buffered += "py" + Stream(ThreeFrames);
    connection.refuse = true;
    onReceive();
    EXPECT_EQ(context.state(), 0);
    EXPECT_EQ(context.needed(), 9);
    connection.refuse = false;

    // Now 54 bytes are buffered: the 9-byte body completes the pending frame, the 45 bytes after
    // it give the three frames, and the context is left waiting for an 8-byte header.
    onReceive();
    const QList<SeatFrame> expected =
        QList<SeatFrame>{{MsgSongRequest, QByteArray("\x05\0\0\0happy", 9)}} + ThreeFrames;
    EXPECT_EQ(delivered, expected);
    EXPECT_EQ(context.state(), 1);
    EXPECT_EQ(context.needed(), 8);
    EXPECT_EQ(context.pendingCommand(), 0);
    EXPECT_TRUE(connection.buffered.isEmpty());
}
