/*
 * Times building a signed request body and decoding a list reply, each as a whole and again split
 * into its stages, so the stage timings can be set against the whole. A one-time setup runs before
 * any request is built. It points the data directory at a temporary folder and stores a uid and a
 * student_id in user defaults. The request benchmarks merge ten parameters into the base block and
 * write JSON. The reply benchmarks read, parse and null-clean a fixed reply of twenty-one list
 * items.
 */
#include <filesystem>

#include <benchmark/benchmark.h>

#include "CommonProject/Src/Helper/PreHelper+Request.h"
#include "foundation/DataDirectory.h"
#include "foundation/UserDefaults.h"
#include "network/NetWorkHepler.h"
#include "network/PreHelper+ParameterBlock.h"

using sf::Value;

namespace {

void useScratchDataDirectory()
{
    // The static lambda runs once per process, so the directory and defaults are written only by
    // whichever benchmark calls this first.
    static bool done = [] {
        auto dir = std::filesystem::temp_directory_path() / "schoolfit-bench";
        std::filesystem::create_directories(dir);
        sf::setDataDirectory(dir.string());
        sf::UserDefaults::standard().setObject("10086", "uid");
        sf::UserDefaults::standard().setObject("20001", "student_id");
        return true;
    }();
    (void)done;
}

// A 2 KB reply of the shape the list screens receive.
std::string twoKilobyteReply()
{
    std::string list;
    for (int i = 0; i < 21; ++i) {
        // i is zero only for the first item, so commas go between items and none leads the list.
        if (i)
            list += ',';
        list += R"({"item_id":")" + std::to_string(i) + R"(","name":"跳绳","record":"12.5","level":2,"score":null,"date":"2026-12-01"})";
    }
    // The list sits under data beside result 0 and page 1, with a header code of 200, and each
    // item carries a null score for the cleaning stage to meet.
    return R"({"header":{"code":200,"msg":""},"data":{"result":0,"msg":"","page":1,"list":[)" + list + "]}}";
}

} // namespace

// Block, merge, digest, cleaning and the JSON body for ten caller parameters.
static void BM_BuildRequest(benchmark::State& state)
{
    useScratchDataDirectory();
    // Called before the loop, so whatever its first call does falls outside the timed iterations.
    PreHelper::getUUID();
    for (auto _ : state) {
        Value params = Value::dictionary();
        for (int i = 0; i < 10; ++i)
            params.set("param" + std::to_string(i), i % 2 ? Value("value" + std::to_string(i)) : Value(i));
        Value body = PreHelper::addParametersFromBaseModel(PreHelper::getAppBaseData(), params);
        std::string json = body.toJson();
        benchmark::DoNotOptimize(json);
    }
}
BENCHMARK(BM_BuildRequest);

// The stages of BM_BuildRequest: the block alone (user defaults, keychain file, date, screen),
// then merge, cleaning, digest and body with a block made once.
static void BM_BuildRequestBlock(benchmark::State& state)
{
    useScratchDataDirectory();
    PreHelper::getUUID();
    for (auto _ : state) {
        // The block is rebuilt on every iteration, so this times only that step.
        BaseDataModel block = PreHelper::getAppBaseData();
        benchmark::DoNotOptimize(block);
    }
}
BENCHMARK(BM_BuildRequestBlock);

static void BM_BuildRequestSignAndWrite(benchmark::State& state)
{
    useScratchDataDirectory();
    PreHelper::getUUID();
    // The block is made once and kept const, so the loop times only the merge and the JSON.
    // Subtracting this from BM_BuildRequest gives the cost of the block.
    const BaseDataModel block = PreHelper::getAppBaseData();
    for (auto _ : state) {
        Value params = Value::dictionary();
        for (int i = 0; i < 10; ++i)
            params.set("param" + std::to_string(i), i % 2 ? Value("value" + std::to_string(i)) : Value(i));
        Value body = PreHelper::addParametersFromBaseModel(block, params);
        std::string json = body.toJson();
        benchmark::DoNotOptimize(json);
    }
}
BENCHMARK(BM_BuildRequestSignAndWrite);

static void BM_DecodeReply(benchmark::State& state)
{
    const std::string body = twoKilobyteReply();
    // Reports the reply's size beside the timing.
    state.counters["bytes"] = static_cast<double>(body.size());
    for (auto _ : state) {
        sf::HttpResponse response { 200, "application/json", body, 0 };
        Value reply;
        NetWorkHepler::readReply(response, reply);
        Value decoded = NetWorkHepler::decodeCleanedReply(reply, "http://127.0.0.1:3000/get_history_record", Value());
        benchmark::DoNotOptimize(decoded);
    }
}
BENCHMARK(BM_DecodeReply);

// The stages of BM_DecodeReply on their own: parsing the body, then cleaning the parsed reply.
static void BM_DecodeReplyParse(benchmark::State& state)
{
    const std::string body = twoKilobyteReply();
    for (auto _ : state) {
        Value reply = Value::parseJson(body);
        benchmark::DoNotOptimize(reply);
    }
}
BENCHMARK(BM_DecodeReplyParse);

static void BM_DecodeReplyClean(benchmark::State& state)
{
    // Parsed once, outside the loop, so each iteration times only convertNullObject on the same
    // parsed reply.
    const Value reply = Value::parseJson(twoKilobyteReply());
    for (auto _ : state) {
        Value cleaned = PreHelper::convertNullObject(reply);
        benchmark::DoNotOptimize(cleaned);
    }
}
BENCHMARK(BM_DecodeReplyClean);
