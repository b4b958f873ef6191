// The movie encoding module: FFmpeg's encoders and QuickTime muxer behind write_quicktime_movie, built as a
// shared object of its own so that only the programs that make movie fixtures load FFmpeg.
#include "datakit/framework/movie_writer.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/mem.h>
}

#include <algorithm>
#include <cstring>

namespace datakit {
namespace {

// The muxer's write callback takes const bytes from FFmpeg 7 on.
#if LIBAVFORMAT_VERSION_MAJOR >= 61
using WrittenBytes = const std::uint8_t*;
#else
using WrittenBytes = std::uint8_t*;
#endif

// A growing in-memory file that the muxer may seek in (it goes back to patch sizes).
struct MemorySink {
  std::vector<std::uint8_t> bytes;
  // Where the next write lands; seek may set it before or beyond the end of `bytes`.
  std::size_t position = 0;

  static int write(void* opaque, WrittenBytes data, int size) {
    auto* sink = static_cast<MemorySink*>(opaque);
    if (size <= 0) return 0;
    const std::size_t end = sink->position + static_cast<std::size_t>(size);
    // Grows only when the write passes the end, so patching an earlier size field leaves the bytes
    // after it alone. A gap left by a seek beyond the end is filled with zeros.
    if (end > sink->bytes.size()) sink->bytes.resize(end);
    std::memcpy(sink->bytes.data() + sink->position, data, static_cast<std::size_t>(size));
    sink->position = end;
    return size;
  }

  static std::int64_t seek(void* opaque, std::int64_t offset, int whence) {
    auto* sink = static_cast<MemorySink*>(opaque);
    // A size query must not move the position, so it is answered before anything else.
    // AVSEEK_FORCE is only a hint and is masked off below; an origin other than SEEK_CUR or
    // SEEK_END counts from 0.
    if (whence & AVSEEK_SIZE) return static_cast<std::int64_t>(sink->bytes.size());
    std::int64_t base = 0;
    if ((whence & ~AVSEEK_FORCE) == SEEK_CUR) base = static_cast<std::int64_t>(sink->position);
    if ((whence & ~AVSEEK_FORCE) == SEEK_END) base = static_cast<std::int64_t>(sink->bytes.size());
    const std::int64_t target = base + offset;
    if (target < 0) return -1;
    sink->position = static_cast<std::size_t>(target);
    return target;
  }
};

// Everything the encoding holds, released in one place.
struct Encoding {
  // `io` keeps a pointer to this member, so an Encoding must not be copied or moved while `io` is
  // in use.
  MemorySink sink;
  AVIOContext* io = nullptr;
  AVFormatContext* format = nullptr;
  AVCodecContext* video = nullptr;
  AVCodecContext* sound = nullptr;
  // Both streams belong to `format` and are released with it, so the destructor does not free them
  // itself.
  AVStream* video_stream = nullptr;
  AVStream* sound_stream = nullptr;
  AVFrame* frame = nullptr;
  AVPacket* packet = nullptr;

  ~Encoding() {
    av_packet_free(&packet);
    av_frame_free(&frame);
    avcodec_free_context(&video);
    avcodec_free_context(&sound);
    avformat_free_context(format);
    // Neither avformat_free_context nor avio_context_free releases the buffer of a custom io. It
    // is freed through io->buffer because FFmpeg may have replaced the one first handed over.
    if (io) av_freep(&io->buffer);
    avio_context_free(&io);
  }

  // Sends one frame (null: flush) and writes every packet that comes out.
  bool encode(AVCodecContext* codec, AVStream* stream, AVFrame* input) {
    if (avcodec_send_frame(codec, input) < 0) return false;
    for (;;) {
      const int got = avcodec_receive_packet(codec, packet);
      // EAGAIN means that the encoder wants another frame, EOF that a flush has drained it; both
      // end the call with success.
      if (got == AVERROR(EAGAIN) || got == AVERROR_EOF) return true;
      if (got < 0) return false;
      // A picture lasts one frame; without a duration the last one would fall outside the movie's edit list.
      if (packet->duration == 0 && codec->codec_type == AVMEDIA_TYPE_VIDEO) packet->duration = 1;
      // Packets come out in the encoder's ticks, while avformat_write_header may have chosen
      // another time base for the stream, so the conversion has to wait until here.
      av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
      packet->stream_index = stream->index;
      // Takes over the packet's data and leaves the packet blank, ready for the next round.
      if (av_interleaved_write_frame(format, packet) < 0) return false;
    }
  }
};

bool open_video(Encoding& e, const MovieClip& clip, std::string& error) {
  const AVCodecID id = clip.codec == MovieVideoCodec::Cinepak ? AV_CODEC_ID_CINEPAK : AV_CODEC_ID_QTRLE;
  const AVCodec* codec = avcodec_find_encoder(id);
  if (!codec) {
    error = "FFmpeg has no encoder for the movie's pictures";
    return false;
  }
  e.video_stream = avformat_new_stream(e.format, nullptr);
  e.video = avcodec_alloc_context3(codec);
  if (!e.video_stream || !e.video) return false;
  e.video->width = clip.width;
  e.video->height = clip.height;
  // One tick is one frame, which lets write_pictures use the frame index as timestamp: at 10
  // frames a second, frame 5 is shown at half a second.
  e.video->time_base = AVRational{1, clip.frames_per_second};
  e.video->framerate = AVRational{clip.frames_per_second, 1};
  e.video->pix_fmt = AV_PIX_FMT_RGB24;
  e.video->gop_size = 5;
  // Such a muxer stores the codec's setup in the file header instead of the packets, and the
  // encoder must know this before it is opened.
  if (e.format->oformat->flags & AVFMT_GLOBALHEADER) e.video->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  if (avcodec_open2(e.video, codec, nullptr) < 0) {
    error = "the picture encoder does not open";
    return false;
  }
  e.video_stream->time_base = e.video->time_base;
  // The muxer reads the stream's parameters, not the encoder's, so they are copied once
  // avcodec_open2 has settled them.
  return avcodec_parameters_from_context(e.video_stream->codecpar, e.video) >= 0;
}

bool open_sound(Encoding& e, const MovieClip& clip, std::string& error) {
  const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_PCM_U8);
  if (!codec) {
    error = "FFmpeg has no 8-bit PCM encoder";
    return false;
  }
  e.sound_stream = avformat_new_stream(e.format, nullptr);
  e.sound = avcodec_alloc_context3(codec);
  if (!e.sound_stream || !e.sound) return false;
  e.sound->sample_rate = clip.sound_rate;
  e.sound->sample_fmt = AV_SAMPLE_FMT_U8;
  av_channel_layout_default(&e.sound->ch_layout, 1);
  // One tick is one sample, so write_sound can use a block's first sample index as its timestamp.
  e.sound->time_base = AVRational{1, clip.sound_rate};
  if (avcodec_open2(e.sound, codec, nullptr) < 0) {
    error = "the sound encoder does not open";
    return false;
  }
  e.sound_stream->time_base = e.sound->time_base;
  return avcodec_parameters_from_context(e.sound_stream->codecpar, e.sound) >= 0;
}

bool write_pictures(Encoding& e, const MovieClip& clip) {
  for (int i = 0; i < clip.frames; ++i) {
    // The encoder may still hold a reference to the previous picture's buffer, so each frame gets
    // a new one. Unref also resets the format and size, which is why they are set again every
    // time.
    av_frame_unref(e.frame);
    e.frame->format = AV_PIX_FMT_RGB24;
    e.frame->width = clip.width;
    e.frame->height = clip.height;
    if (av_frame_get_buffer(e.frame, 0) < 0) return false;
    const std::vector<std::uint8_t> rgb = movie_clip_frame(clip, i);
    for (int y = 0; y < clip.height; ++y) {
      // Copied row by row because linesize may exceed width * 3 where FFmpeg pads rows for
      // alignment.
      std::memcpy(e.frame->data[0] + static_cast<std::ptrdiff_t>(y) * e.frame->linesize[0],
                  rgb.data() + static_cast<std::size_t>(y) * clip.width * 3,
                  static_cast<std::size_t>(clip.width) * 3);
    }
    e.frame->pts = i;
    if (!e.encode(e.video, e.video_stream, e.frame)) return false;
  }
  // The null frame brings out pictures the encoder still holds; after it the encoder takes no more
  // input.
  return e.encode(e.video, e.video_stream, nullptr);
}

bool write_sound(Encoding& e, const MovieClip& clip) {
  const std::vector<std::uint8_t> samples = movie_clip_sound(clip);
  constexpr int kBlock = 1024;
  for (std::size_t at = 0; at < samples.size(); at += kBlock) {
    // The last block holds what is left: 11025 samples make ten blocks of 1024 and one of 785.
    const int count = static_cast<int>(std::min<std::size_t>(kBlock, samples.size() - at));
    av_frame_unref(e.frame);
    e.frame->format = AV_SAMPLE_FMT_U8;
    e.frame->sample_rate = clip.sound_rate;
    e.frame->nb_samples = count;
    av_channel_layout_default(&e.frame->ch_layout, 1);
    if (av_frame_get_buffer(e.frame, 0) < 0) return false;
    std::memcpy(e.frame->data[0], samples.data() + at, static_cast<std::size_t>(count));
    e.frame->pts = static_cast<std::int64_t>(at);
    if (!e.encode(e.sound, e.sound_stream, e.frame)) return false;
  }
  return e.encode(e.sound, e.sound_stream, nullptr);
}

// The order of steps matters: the sink is attached first, each stream is added and opened before
// the header is written, and the trailer comes last. An early return leaves the release of
// whatever exists so far to Encoding's destructor.
std::optional<std::vector<std::uint8_t>> encode_quicktime_movie(const MovieClip& clip, std::string& error) {
  Encoding e;
  if (avformat_alloc_output_context2(&e.format, nullptr, "mov", nullptr) < 0 || !e.format) {
    error = "FFmpeg has no QuickTime muxer";
    return std::nullopt;
  }
  constexpr int kBufferSize = 4096;
  auto* buffer = static_cast<std::uint8_t*>(av_malloc(kBufferSize));
  // On success the buffer belongs to `io`, so only the failure branch below frees it directly. The
  // 1 opens the context for writing, and no read callback is needed.
  e.io = avio_alloc_context(buffer, kBufferSize, 1, &e.sink, nullptr, MemorySink::write, MemorySink::seek);
  if (!e.io) {
    av_free(buffer);
    return std::nullopt;
  }
  e.format->pb = e.io;
  // Marks `pb` as the caller's own, so that FFmpeg does not close it.
  e.format->flags |= AVFMT_FLAG_CUSTOM_IO;
  if (!open_video(e, clip, error)) return std::nullopt;
  if (clip.with_sound && !open_sound(e, clip, error)) return std::nullopt;
  e.frame = av_frame_alloc();
  e.packet = av_packet_alloc();
  if (!e.frame || !e.packet || avformat_write_header(e.format, nullptr) < 0) {
    error = "the movie's header cannot be written";
    return std::nullopt;
  }
  if (!write_pictures(e, clip) || (clip.with_sound && !write_sound(e, clip)) ||
      av_write_trailer(e.format) < 0) {
    error = "the movie cannot be encoded";
    return std::nullopt;
  }
  // The last bytes may still sit in the io buffer and must reach the sink before its vector is
  // moved out.
  avio_flush(e.io);
  return std::move(e.sink.bytes);
}

}  // namespace
}  // namespace datakit

// C linkage keeps the name unmangled and default visibility exports it, so that it can be looked
// up as kEncodeQuickTimeMovieSymbol. `bytes` is replaced only on success.
extern "C" __attribute__((visibility("default"))) bool datakit_encode_quicktime_movie(
    const datakit::MovieClip& clip, std::vector<std::uint8_t>& bytes, std::string& error) {
  auto encoded = datakit::encode_quicktime_movie(clip, error);
  if (!encoded) return false;
  bytes = std::move(*encoded);
  return true;
}
// write_quicktime_movie casts the looked-up symbol without any check of its type, so a signature
// that differs from EncodeQuickTimeMovieFunction has to stop the build here.
static_assert(std::is_same_v<decltype(&datakit_encode_quicktime_movie), datakit::EncodeQuickTimeMovieFunction>);
