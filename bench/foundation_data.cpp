// Typed JSON of a reply-sized record list, gzip text packing, and reading a signed data file.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Common/Coder/AESCoder.h"
#include "Common/Utils/GZip.h"
#include "Common/Utils/JsonHelper.h"

using marlo::common::utils::GZip;

namespace {

// The benchmarks build their input once, before the timed loop, and repeat one conversion on it.
// MakeReply supplies the nested records for the JSON and gzip cases, with the benchmark argument
// as the number of entries. The AES case uses a plain byte buffer instead, and there the argument
// is its size in bytes.
struct Entry {
  std::optional<std::string> key;
  std::optional<std::string> url;
  int32_t weight = 0;
  bool enabled = false;
  M3_JSON_MEMBERS(key, url, weight, enabled)
};

struct Reply {
  int32_t status = 0;
  std::vector<Entry> router_list;
  M3_JSON_MEMBERS(status, router_list)
};

// Contents depend only on the index, so runs are repeatable: entry 3 is named service_3, has
// weight 3 and is disabled because 3 % 2 is 1. Zero entries give an empty list.
Reply MakeReply(int entries) {
  Reply reply;
  for (int i = 0; i < entries; ++i)
    reply.router_list.push_back(
        {"service_" + std::to_string(i), "https://host" + std::to_string(i) + ".example/api", i, i % 2 == 0});
  return reply;
}

void BM_JsonSerialize(benchmark::State& state) {
  const Reply reply = MakeReply(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(JsonHelper::SerializeObject(reply));
}
BENCHMARK(BM_JsonSerialize)->Arg(10)->Arg(1000);

void BM_JsonDeserialize(benchmark::State& state) {
  const std::string text = JsonHelper::SerializeObject(MakeReply(static_cast<int>(state.range(0))));
  for (auto _ : state) benchmark::DoNotOptimize(JsonHelper::DeserializeObject<Reply>(text));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_JsonDeserialize)->Arg(10)->Arg(1000);

void BM_GZipRoundTrip(benchmark::State& state) {
  const std::string text = JsonHelper::SerializeObject(MakeReply(static_cast<int>(state.range(0))));
  for (auto _ : state) benchmark::DoNotOptimize(GZip::GZipDecompressString(GZip::GZipCompressString(text)));
  // Each round trip counts the uncompressed text once, although the data is both packed and
  // unpacked.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_GZipRoundTrip)->Arg(10)->Arg(1000);

void BM_AesDecrypt(benchmark::State& state) {
  const std::vector<uint8_t> plain(static_cast<size_t>(state.range(0)), 0x5A);
  const std::vector<uint8_t> sealed = AESCoder::AESEncrypt(plain);
  for (auto _ : state) benchmark::DoNotOptimize(AESCoder::AESDecrypt(sealed));
  // Throughput is based on the encrypted size, since that is what each decryption reads.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * sealed.size()));
}
BENCHMARK(BM_AesDecrypt)->Arg(1 << 10)->Arg(1 << 20);

}  // namespace

BENCHMARK_MAIN();
