#include "platform/movie/movie_decoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <limits>

#include "platform/movie/byte_range_reader.h"

namespace plat {
namespace {

constexpr int kIoBufferSize = 16 * 1024;
constexpr int kMaxSide = 4096;                           // larger pictures are refused as damage
constexpr std::size_t kMaxSoundBytes = 64u << 20;        // the sound track is cut here
constexpr std::uint32_t kMaxDurationMs = 6u * 3600000u;  // six hours: a larger stated length is damage

int read_packet(void* opaque, std::uint8_t* buffer, int size) {
  auto* reader = static_cast<ByteRangeReader*>(opaque);
  const long got = reader->read(buffer, static_cast<std::size_t>(std::max(size, 0)));
  if (got == 0) return AVERROR_EOF;
  if (got < 0) return AVERROR(EIO);
  return static_cast<int>(got);
}

std::int64_t seek_range(void* opaque, std::int64_t offset, int whence) {
  auto* reader = static_cast<ByteRangeReader*>(opaque);
  if (whence & AVSEEK_SIZE) return static_cast<std::int64_t>(reader->length());
  std::int64_t base = 0;
  switch (whence & ~AVSEEK_FORCE) {
    case SEEK_SET:
      break;
    case SEEK_CUR:
      base = static_cast<std::int64_t>(reader->position());
      break;
    case SEEK_END:
      base = static_cast<std::int64_t>(reader->length());
      break;
    default:
      return -1;
  }
  if (offset > std::numeric_limits<std::int64_t>::max() - base) return -1;
  const std::int64_t target = base + offset;
  if (target < 0 || !reader->seek(static_cast<std::uint64_t>(target))) return -1;
  return target;
}

std::uint32_t to_ms(std::int64_t value, AVRational base) {
  if (value == AV_NOPTS_VALUE || value < 0 || base.den == 0) return 0;
  const std::int64_t ms = av_rescale_q(value, base, AVRational{1, 1000});
  return static_cast<std::uint32_t>(std::clamp<std::int64_t>(ms, 0, kMaxDurationMs));
}

}  // namespace

// One demuxer over the range with a decoder for one stream of one kind.
struct MovieDecoder::Streams {
  std::unique_ptr<ByteRangeReader> reader;
  AVIOContext* io = nullptr;
  AVFormatContext* format = nullptr;
  AVCodecContext* codec = nullptr;
  int stream = -1;
  AVPacket* packet = nullptr;
  AVFrame* frame = nullptr;
  SwsContext* scaler = nullptr;
  bool drained = false;  // the demuxer has no more packets; the decoder is being flushed
  bool ended = false;
  std::uint32_t last_ms = 0;

  ~Streams() {
    sws_freeContext(scaler);
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&codec);
    avformat_close_input(&format);
    if (io) av_freep(&io->buffer);
    avio_context_free(&io);
  }

  // Opens the container and the best stream of `kind`; false with `error` set when either fails.
  bool open(const MovieByteRange& range, AVMediaType kind, std::string& error) {
    reader = ByteRangeReader::open(range, error);
    if (!reader) return false;
    auto* buffer = static_cast<std::uint8_t*>(av_malloc(kIoBufferSize));
    if (!buffer) return fail(error, "out of memory");
    io = avio_alloc_context(buffer, kIoBufferSize, 0, reader.get(), read_packet, nullptr, seek_range);
    if (!io) {
      av_free(buffer);
      return fail(error, "out of memory");
    }
    format = avformat_alloc_context();
    if (!format) return fail(error, "out of memory");
    format->pb = io;
    format->flags |= AVFMT_FLAG_CUSTOM_IO;
    if (avformat_open_input(&format, nullptr, nullptr, nullptr) < 0) {
      format = nullptr;  // freed by the failed open
      return fail(error, "the movie's container is not readable");
    }
    if (avformat_find_stream_info(format, nullptr) < 0)
      return fail(error, "the movie's streams are not readable");
    const AVCodec* decoder = nullptr;
    stream = av_find_best_stream(format, kind, -1, -1, &decoder, 0);
    if (stream < 0 || !decoder) return fail(error, "no stream of that kind");
    for (unsigned i = 0; i < format->nb_streams; ++i) {
      if (static_cast<int>(i) != stream) format->streams[i]->discard = AVDISCARD_ALL;
    }
    codec = avcodec_alloc_context3(decoder);
    if (!codec || avcodec_parameters_to_context(codec, format->streams[stream]->codecpar) < 0 ||
        avcodec_open2(codec, decoder, nullptr) < 0) {
      return fail(error, "the movie's codec does not open");
    }
    packet = av_packet_alloc();
    frame = av_frame_alloc();
    if (!packet || !frame) return fail(error, "out of memory");
    return true;
  }

  static bool fail(std::string& error, const char* text) {
    error = text;
    return false;
  }

  AVRational time_base() const { return format->streams[stream]->time_base; }

  // The next decoded frame of the stream into `frame`; false at the end or on damage.
  bool decode_next() {
    while (!ended) {
      const int got = avcodec_receive_frame(codec, frame);
      if (got == 0) return true;
      if (got != AVERROR(EAGAIN)) {
        ended = true;  // end of stream, or a decoder that cannot go on
        break;
      }
      if (drained) {
        ended = true;
        break;
      }
      const int read = av_read_frame(format, packet);
      if (read < 0) {
        drained = true;
        avcodec_send_packet(codec, nullptr);
        continue;
      }
      if (packet->stream_index == stream) {
        const int sent = avcodec_send_packet(codec, packet);
        // A damaged packet is skipped; the decoder tells at receive time when it cannot go on.
        (void)sent;
      }
      av_packet_unref(packet);
    }
    return false;
  }

  bool rewind() {
    if (av_seek_frame(format, stream, 0, AVSEEK_FLAG_BACKWARD) < 0 &&
        avformat_seek_file(format, -1, std::numeric_limits<std::int64_t>::min(), 0, 0, 0) < 0) {
      return false;
    }
    avcodec_flush_buffers(codec);
    drained = false;
    ended = false;
    last_ms = 0;
    return true;
  }
};

namespace {

AVSampleFormat sample_format_for(const WaveFormat& format) {
  return format.bits_per_sample == 16 ? AV_SAMPLE_FMT_S16 : AV_SAMPLE_FMT_U8;
}

// Decodes the whole sound track of `streams` into `out` in the wave-out format.
void decode_sound(auto& streams, const WaveFormat& format, std::vector<std::uint8_t>& out) {
  AVChannelLayout out_layout{};
  av_channel_layout_default(&out_layout, format.channels);
  SwrContext* resampler = nullptr;
  const AVCodecContext* codec = streams.codec;
  AVChannelLayout in_layout{};
  if (av_channel_layout_copy(&in_layout, &codec->ch_layout) < 0 || in_layout.nb_channels <= 0) {
    av_channel_layout_uninit(&in_layout);
    av_channel_layout_default(&in_layout, 1);
  }
  const int in_rate = codec->sample_rate;
  if (in_rate <= 0 || in_rate > 384000 ||
      swr_alloc_set_opts2(&resampler, &out_layout, sample_format_for(format),
                          static_cast<int>(format.samples_per_second), &in_layout, codec->sample_fmt, in_rate,
                          0, nullptr) < 0 ||
      swr_init(resampler) < 0) {
    swr_free(&resampler);
    av_channel_layout_uninit(&in_layout);
    av_channel_layout_uninit(&out_layout);
    return;
  }
  const int bytes_per_sample = format.channels * (format.bits_per_sample / 8);
  std::vector<std::uint8_t> chunk;
  while (streams.decode_next() && out.size() < kMaxSoundBytes) {
    AVFrame* f = streams.frame;
    const int room = swr_get_out_samples(resampler, f->nb_samples);
    if (room <= 0) continue;
    chunk.resize(static_cast<std::size_t>(room) * bytes_per_sample);
    std::uint8_t* planes[1] = {chunk.data()};
    const int made = swr_convert(resampler, planes, room, const_cast<const std::uint8_t**>(f->extended_data),
                                 f->nb_samples);
    if (made > 0) out.insert(out.end(), chunk.begin(), chunk.begin() + made * bytes_per_sample);
    av_frame_unref(f);
  }
  // What the resampler still holds.
  const int room = swr_get_out_samples(resampler, 0);
  if (room > 0) {
    chunk.resize(static_cast<std::size_t>(room) * bytes_per_sample);
    std::uint8_t* planes[1] = {chunk.data()};
    const int made = swr_convert(resampler, planes, room, nullptr, 0);
    if (made > 0) out.insert(out.end(), chunk.begin(), chunk.begin() + made * bytes_per_sample);
  }
  if (out.size() > kMaxSoundBytes) out.resize(kMaxSoundBytes - kMaxSoundBytes % bytes_per_sample);
  swr_free(&resampler);
  av_channel_layout_uninit(&in_layout);
  av_channel_layout_uninit(&out_layout);
}

}  // namespace

MovieDecoder::MovieDecoder(std::unique_ptr<Streams> streams) : video_(std::move(streams)) {}
MovieDecoder::~MovieDecoder() = default;

std::unique_ptr<MovieDecoder> MovieDecoder::open(const MovieByteRange& range, const WaveFormat& sound_format,
                                                 std::string& error) {
  av_log_set_level(AV_LOG_QUIET);
  auto video = std::make_unique<Streams>();
  std::string video_error;
  if (!video->open(range, AVMEDIA_TYPE_VIDEO, video_error)) video.reset();
  if (video && (video->codec->width <= 0 || video->codec->height <= 0 || video->codec->width > kMaxSide ||
                video->codec->height > kMaxSide)) {
    video.reset();
    video_error = "the movie's picture size is out of range";
  }

  auto sound = std::make_unique<Streams>();
  std::string sound_error;
  if (!sound->open(range, AVMEDIA_TYPE_AUDIO, sound_error)) sound.reset();

  if (!video && !sound) {
    error = video_error;
    return nullptr;
  }
  std::unique_ptr<MovieDecoder> decoder(new MovieDecoder(std::move(video)));
  decoder->sound_format_ = sound_format;
  MovieInfo& info = decoder->info_;
  if (decoder->video_) {
    info.has_video = true;
    info.width = decoder->video_->codec->width;
    info.height = decoder->video_->codec->height;
    const AVFormatContext* format = decoder->video_->format;
    if (format->duration != AV_NOPTS_VALUE && format->duration > 0) {
      info.duration_ms = to_ms(format->duration, AVRational{1, AV_TIME_BASE});
    }
  }
  if (sound) {
    decode_sound(*sound, sound_format, decoder->sound_);
    const std::uint32_t per_second = sound_format.bytes_per_second();
    if (!decoder->sound_.empty() && per_second > 0) {
      info.has_audio = true;
      const std::uint64_t ms = decoder->sound_.size() * 1000ull / per_second;
      info.duration_ms = std::max<std::uint32_t>(info.duration_ms, static_cast<std::uint32_t>(ms));
    }
  }
  if (!info.has_video && !info.has_audio) {
    error = "the movie has neither pictures nor sound";
    return nullptr;
  }
  return decoder;
}

std::optional<DecodedFrame> MovieDecoder::next_frame() {
  if (!video_) return std::nullopt;
  Streams& s = *video_;
  if (!s.decode_next()) return std::nullopt;
  AVFrame* f = s.frame;
  DecodedFrame out;
  const std::int64_t stamp = f->best_effort_timestamp;
  out.time_ms = stamp == AV_NOPTS_VALUE ? s.last_ms : to_ms(stamp, s.time_base());
  s.last_ms = out.time_ms;
  const int w = info_.width;
  const int h = info_.height;
  if (f->width <= 0 || f->height <= 0 || f->width > kMaxSide || f->height > kMaxSide) {
    av_frame_unref(f);
    return std::nullopt;
  }
  s.scaler = sws_getCachedContext(s.scaler, f->width, f->height, static_cast<AVPixelFormat>(f->format), w, h,
                                  AV_PIX_FMT_RGB24, SWS_POINT, nullptr, nullptr, nullptr);
  if (!s.scaler) {
    av_frame_unref(f);
    return std::nullopt;
  }
  out.rgb.assign(static_cast<std::size_t>(w) * h * 3, 0);
  std::uint8_t* planes[1] = {out.rgb.data()};
  const int strides[1] = {w * 3};
  sws_scale(s.scaler, f->data, f->linesize, 0, f->height, planes, strides);
  av_frame_unref(f);
  return out;
}

bool MovieDecoder::rewind() {
  return video_ ? video_->rewind() : true;
}

}  // namespace plat
