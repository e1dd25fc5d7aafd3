package com.quillo.service;

import com.google.gson.JsonElement;
import com.google.gson.JsonObject;
import com.google.gson.JsonParser;
import java.io.IOException;
import java.io.InputStream;
import java.net.URI;
import java.net.http.HttpClient;
import java.net.http.HttpRequest;
import java.net.http.HttpResponse;
import java.net.http.HttpTimeoutException;
import java.nio.charset.StandardCharsets;
import java.time.Duration;
import java.util.Set;

/**
 * The contest backend on a server: each call is the server's cloud function of the same name,
 * over its REST API (POST {url}/functions/{name}, the payload as body), and the answer is its
 * "result". The server keeps the records and applies the rules (server/ in the repo). The
 * application id and the optional client key come from the settings; the host never holds the
 * server's master key.
 */
public final class ServerBackend implements ContestBackend {
  static final Set<String> FUNCTIONS = Set.of("createInstallation", "createUser", "getUser", "updateUserScores",
      "getUserRank", "getRankLists", "getNearerRanks", "getTopRanks", "getStartOfDay", "getBasicData",
      "getServerTime", "reportLuckyWinner", "registerRecharge");
  static final int MAX_ANSWER = 4 * 1024 * 1024;
  static final Duration CONNECT_TIMEOUT = Duration.ofSeconds(5);
  static final Duration CALL_TIMEOUT = Duration.ofSeconds(20);

  // The server's error codes for the kinds of refusal (server/cloud/payload.js).
  static final int CODE_BAD_REQUEST = 142;
  static final int CODE_NOT_FOUND = 101;
  static final int CODE_BUSY = 124;
  static final int CODE_INVALID_JSON = 107;

  static {
    // Idle connections are dropped before the server drops them (it keeps them 65 s), so no
    // call goes out on a connection that is being closed. Read when the first client is made.
    if (System.getProperty("jdk.httpclient.keepalive.timeout") == null) {
      System.setProperty("jdk.httpclient.keepalive.timeout", "30");
    }
  }

  private final HttpClient http;
  private final URI base;
  private final String appId;
  private final String clientKey;

  public ServerBackend(String url, String appId, String clientKey) {
    this(HttpClient.newBuilder().version(HttpClient.Version.HTTP_1_1).connectTimeout(CONNECT_TIMEOUT).build(), url,
        appId, clientKey);
  }

  ServerBackend(HttpClient http, String url, String appId, String clientKey) {
    this.http = http;
    this.base = URI.create(url.endsWith("/") ? url : url + "/");
    this.appId = appId;
    this.clientKey = clientKey == null ? "" : clientKey;
  }

  /** A backend for the settings' server, checked with one call; refused when it does not answer. */
  public static ServerBackend open(ServiceSettings.Server server) throws BackendException {
    if (server == null || server.url.isEmpty() || server.appId.isEmpty()) {
      throw new BackendException(BackendException.Kind.FAILURE, "the server backend needs a URL and an application id");
    }
    ServerBackend backend;
    try {
      backend = new ServerBackend(server.url, server.appId, server.clientKey);
    } catch (IllegalArgumentException e) {
      throw new BackendException(BackendException.Kind.FAILURE, "not a server URL: " + server.url, null);
    }
    backend.call("getServerTime", "{}");
    return backend;
  }

  @Override
  public String call(String function, String payload) throws BackendException {
    if (!FUNCTIONS.contains(function)) throw BackendException.badRequest("unknown function " + function);
    if (payload == null || payload.length() > Payload.MAX_PAYLOAD) {
      throw BackendException.badRequest("payload missing or too long");
    }
    JsonObject answer = post("functions/" + function, payload, null);
    JsonElement result = answer.get("result");
    if (result == null || !result.isJsonObject()) {
      throw new BackendException(BackendException.Kind.FAILURE, function + ": answer without a result");
    }
    return result.toString();
  }

  /** One POST to the server; a refusal becomes the kind of its code. `masterKey` only in tests. */
  JsonObject post(String path, String body, String masterKey) throws BackendException {
    HttpRequest.Builder request = HttpRequest.newBuilder(base.resolve(path))
        .timeout(CALL_TIMEOUT)
        .header("Content-Type", "application/json")
        .header("X-Parse-Application-Id", appId)
        .POST(HttpRequest.BodyPublishers.ofString(body, StandardCharsets.UTF_8));
    if (!clientKey.isEmpty()) request.header("X-Parse-Client-Key", clientKey);
    if (masterKey != null) request.header("X-Parse-Master-Key", masterKey);
    HttpResponse<InputStream> response;
    String text;
    try {
      response = http.send(request.build(), HttpResponse.BodyHandlers.ofInputStream());
      try (InputStream in = response.body()) {
        byte[] bytes = in.readNBytes(MAX_ANSWER + 1);
        if (bytes.length > MAX_ANSWER) throw new BackendException(BackendException.Kind.FAILURE, path + ": answer too long");
        text = new String(bytes, StandardCharsets.UTF_8);
      }
    } catch (HttpTimeoutException e) {
      throw new BackendException(BackendException.Kind.BUSY, path + ": the server did not answer in time", e);
    } catch (IOException e) {
      throw new BackendException(BackendException.Kind.FAILURE, path + ": cannot reach the server: " + e.getMessage(), e);
    } catch (InterruptedException e) {
      Thread.currentThread().interrupt();
      throw new BackendException(BackendException.Kind.FAILURE, path + ": interrupted", e);
    }
    JsonObject answer = parse(path, text);
    if (response.statusCode() == 200) return answer;
    if (response.statusCode() == 429 || response.statusCode() == 503) {
      throw new BackendException(BackendException.Kind.BUSY, path + ": the server is busy");
    }
    int code = answer.has("code") && answer.get("code").isJsonPrimitive() ? answer.get("code").getAsInt() : -1;
    String message = answer.has("error") ? answer.get("error").getAsString() : "status " + response.statusCode();
    throw new BackendException(kindOf(code), path + ": " + message);
  }

  static BackendException.Kind kindOf(int code) {
    switch (code) {
      case CODE_BAD_REQUEST:
      case CODE_INVALID_JSON:
        return BackendException.Kind.BAD_REQUEST;
      case CODE_NOT_FOUND:
        return BackendException.Kind.NOT_FOUND;
      case CODE_BUSY:
        return BackendException.Kind.BUSY;
      default:
        return BackendException.Kind.FAILURE;
    }
  }

  private static JsonObject parse(String path, String text) throws BackendException {
    try {
      JsonElement e = JsonParser.parseString(text);
      if (e.isJsonObject()) return e.getAsJsonObject();
    } catch (RuntimeException | StackOverflowError e) {
      // reported below
    }
    throw new BackendException(BackendException.Kind.FAILURE, path + ": malformed answer from the server");
  }

  @Override
  public void close() {
    // Connections belong to the shared client and close with it.
  }
}
