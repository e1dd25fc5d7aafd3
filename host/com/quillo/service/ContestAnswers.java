package com.quillo.service;

import com.google.gson.JsonArray;
import com.google.gson.JsonElement;
import com.google.gson.JsonObject;
import com.google.gson.JsonParser;
import java.io.IOException;
import java.math.BigDecimal;
import java.nio.file.Files;
import java.nio.file.Path;

/**
 * The host's contest operations above any backend: each host call becomes one backend call,
 * and its answer (or failure) becomes the entry point calls, status codes and JSON texts the
 * game expects. Runs on the service's worker thread only.
 */
public final class ContestAnswers implements ContestRequests {
  public static final int CODE_USER_CREATED = 0;
  public static final int CODE_USER_FAILED = 1;
  public static final int CODE_RANKS_LIST = 40;
  public static final int CODE_NEARER_RANKS = 41;
  public static final int CODE_TOP_RANKS = 42;
  public static final int CODE_RANKS_FAILED = 43;
  public static final int CODE_SCORE_FAILED = 45;
  public static final int CODE_NEW_TOTALS = 46;
  public static final int CODE_REQUEST_DONE = 47;
  public static final int CODE_RECHARGE_ACCEPTED = 53;
  public static final int STATUS_RECORDS = 48;
  public static final int STATUS_RETRY = 49;
  public static final int STATUS_CONNECTION_ERROR = 50;
  static final int MAX_TAG = 64;

  /** Opens the backend for a writable folder. */
  public interface BackendFactory {
    ContestBackend open(Path folder) throws BackendException;
  }

  private final HostAnswers host;
  private final BackendFactory factory;
  private final ServiceClock clock;
  private ContestBackend backend;
  private volatile ClientState client;

  public ContestAnswers(HostAnswers host, BackendFactory factory) {
    this(host, factory, ServiceClock.real());
  }

  /** `clock` answers the time asked before the backend is open (the game asks that first). */
  public ContestAnswers(HostAnswers host, BackendFactory factory, ServiceClock clock) {
    this.host = host;
    this.factory = factory;
    this.clock = clock;
  }

  @Override
  public String currentUserId() {
    return client == null ? "" : client.userId;
  }

  public ContestBackend backend() {
    return backend;
  }

  public void close() {
    if (backend != null) backend.close();
    backend = null;
  }

  // ---- start-up ----

  @Override
  public void setWritablePath(String path) {
    if (path == null || path.isEmpty() || path.length() > 4096) return;
    close();
    Path folder = Path.of(path);
    client = ClientState.load(folder);
    try {
      Files.createDirectories(folder);
      backend = factory.open(folder);
    } catch (BackendException | IOException e) {
      log("cannot open the contest database in " + path, e);
      return;
    }
    if (!client.userId.isEmpty()) host.GetObjectIDParse(client.userId);
  }

  @Override
  public void initializeParseInstallation() {
    if (backend == null || client == null) return;
    try {
      if (client.installationId.isEmpty()) {
        client.installationId = field(call("createInstallation", new JsonObject()), "objectId");
        client.save();
      }
      host.setInstallationID(client.installationId);
    } catch (BackendException | IOException e) {
      log("installation", e);
    }
  }

  @Override
  public void getTime() {
    try {
      JsonObject answer = backend == null ? null : call("getServerTime", new JsonObject());
      long millis = answer == null ? clock.nowMillis() : answer.get("time").getAsLong();
      host.setNetworkTime(Long.toString(millis));
    } catch (BackendException e) {
      log("server time", e);
    }
  }

  // ---- profile and scores ----

  @Override
  public void saveParseUser(String userName, String userContact) {
    try {
      requireBackend();
      JsonObject p = new JsonObject();
      p.addProperty("name", text(userName));
      p.addProperty("contact", text(userContact));
      p.addProperty("installationId", client.installationId);
      String id = field(call("createUser", p), "objectId");
      client.userId = id;
      client.save();
      host.GetObjectIDParse(id);
      host.registerSocialComponentCallback(CODE_USER_CREATED, "", "", "");
    } catch (BackendException | IOException e) {
      log("create user", e);
      host.registerSocialComponentCallback(CODE_USER_FAILED, "", "", "");
    }
  }

  @Override
  public void updateUserScores(float dailyScore, float monthlyScore, int level, float rewardAmount, int dailySession,
                               int monthlySession, String userName, String userContact, int isDailyLuckyWinner,
                               String requestTag, float freeBoosterUsedCount, int room, String userOperator) {
    String tag = text(requestTag);
    if (tag.length() > MAX_TAG) tag = tag.substring(0, MAX_TAG);
    try {
      JsonObject p = userPayload();
      p.add("dailyScore", number(dailyScore));
      p.add("monthlyScore", number(monthlyScore));
      p.add("level", number(level));
      p.add("rewardAmount", number(rewardAmount));
      p.add("dailySession", number(dailySession));
      p.add("monthlySession", number(monthlySession));
      p.addProperty("name", text(userName));
      p.addProperty("contact", text(userContact));
      p.add("isDailyLuckyWinner", number(isDailyLuckyWinner));
      p.add("freeBoosterUsedCount", number(freeBoosterUsedCount));
      p.add("room", number(room));
      p.addProperty("operator", text(userOperator));
      JsonObject totals = call("updateUserScores", p);
      JsonObject record = new JsonObject();
      record.addProperty("DAILY_SCORE", plain(totals.get("daily").getAsDouble()));
      record.addProperty("MONTHLY_SCORE", plain(totals.get("monthly").getAsDouble()));
      record.addProperty("USER_LEVEL", totals.get("level").getAsString());
      host.registerSocialComponentCallback(CODE_NEW_TOTALS, tag, "", wrap("UpdatedUserScore", record).toString());
    } catch (BackendException e) {
      log("scores", e);
      host.registerSocialComponentCallback(CODE_SCORE_FAILED, tag, "", "");
    }
  }

  @Override
  public void iAmALuckyWinner(String userName, String userContact, float score, String sessionDate) {
    try {
      JsonObject p = userPayload();
      p.addProperty("name", text(userName));
      p.addProperty("contact", text(userContact));
      p.add("score", number(score));
      p.addProperty("sessionDate", text(sessionDate));
      call("reportLuckyWinner", p);
    } catch (BackendException e) {
      log("lucky winner", e);  // the game expects no answer
    }
  }

  @Override
  public void registerRechargeInfo(String userName, String userContact, float amount) {
    try {
      JsonObject p = userPayload();
      p.addProperty("name", text(userName));
      p.addProperty("contact", text(userContact));
      p.add("amount", number(amount));
      call("registerRecharge", p);
      host.registerSocialComponentCallback(CODE_RECHARGE_ACCEPTED, "", "", "");
    } catch (BackendException e) {
      log("recharge", e);
      host.registerSocialComponentCallback(CODE_REQUEST_DONE, "", "", "");
    }
  }

  // ---- ranks ----

  @Override
  public void fetchUserRankDaily() {
    try {
      host.ranksFetchedCallbackDaily(rank("daily"));
    } catch (BackendException e) {
      log("daily rank", e);
      host.registerSocialComponentCallback(CODE_RANKS_FAILED, "", "", "");
    }
  }

  @Override
  public void fetchUserRankMonthly() {
    try {
      host.ranksFetchedCallbackMonthly(rank("monthly"));
    } catch (BackendException e) {
      log("monthly rank", e);
      host.registerSocialComponentCallback(CODE_RANKS_FAILED, "", "", "");
    }
  }

  @Override
  public void fetchRanksFromServer(int dailyRows, int monthlyRows) {
    try {
      JsonObject p = userPayload();
      p.addProperty("dailyRows", dailyRows);
      p.addProperty("monthlyRows", monthlyRows);
      JsonObject lists = call("getRankLists", p);
      host.registerSocialComponentCallback(CODE_RANKS_LIST, "fetchRanksFromServer", "dailyRank",
          userRanks(lists.getAsJsonArray("daily")));
      host.registerSocialComponentCallback(CODE_RANKS_LIST, "fetchRanksFromServer", "monthlyRank",
          userRanks(lists.getAsJsonArray("monthly")));
    } catch (BackendException e) {
      log("rank lists", e);
      host.registerSocialComponentCallback(CODE_RANKS_FAILED, "", "", "");
    }
  }

  @Override
  public void fetchNearerRanks(int rows) {
    rowsAnswer("getNearerRanks", rows, CODE_NEARER_RANKS, "fetchNearerRanksFromServer");
  }

  @Override
  public void fetchTopRanks(int rows) {
    rowsAnswer("getTopRanks", rows, CODE_TOP_RANKS, "fetchNearerRanksFromServerForToppers");
  }

  private void rowsAnswer(String function, int rows, int code, String text1) {
    try {
      JsonObject p = userPayload();
      p.addProperty("rows", rows);
      host.registerSocialComponentCallback(code, text1, "", userRanks(call(function, p).getAsJsonArray("rows")));
    } catch (BackendException e) {
      log(function, e);
      host.registerSocialComponentCallback(CODE_RANKS_FAILED, "", "", "");
    }
  }

  private float rank(String period) throws BackendException {
    JsonObject p = userPayload();
    p.addProperty("period", period);
    return call("getUserRank", p).get("rank").getAsFloat();
  }

  // ---- start-of-day records and the periodic check ----

  @Override
  public void checkInitialDataFromCloud() {
    Object[] v = emptyRecords();
    try {
      requireBackend();
      JsonObject p = new JsonObject();
      p.addProperty("userId", client.userId);
      fillRecords(v, call("getStartOfDay", p));
      v[0] = STATUS_RECORDS;
    } catch (BackendException e) {
      log("start-of-day records", e);
      v = emptyRecords();
      v[0] = e.kind == BackendException.Kind.BUSY ? STATUS_RETRY : STATUS_CONNECTION_ERROR;
    }
    host.fetchInitialRecords(v);
  }

  @Override
  public void checkBasicDataFromCloud() {
    try {
      requireBackend();
      JsonObject a = call("getBasicData", new JsonObject());
      host.fetchBasicGameData(0, a.get("version").getAsFloat(), a.get("maintenance").getAsBoolean(),
          a.get("friendBoostPercent").getAsInt(), a.get("maxFriendBoostPercent").getAsInt(),
          a.get("movesAllowed").getAsInt(), a.get("pointsPerCombo").getAsInt(), a.get("day").getAsInt(),
          a.get("month").getAsInt());
    } catch (BackendException e) {
      log("periodic check", e);  // the next check asks again
    }
  }

  /** The 35 values with their types, every one empty: texts "", numbers 0, flags false. */
  static Object[] emptyRecords() {
    Object[] v = new Object[35];
    for (int i = 0; i < v.length; ++i) v[i] = "";
    for (int k : new int[] {1, 8, 13, 14, 15, 16, 17, 18, 22, 23, 24, 25, 26, 30, 33}) v[k - 1] = 0;
    v[6] = Boolean.FALSE;
    v[18] = 0.0f;
    return v;
  }

  private static void fillRecords(Object[] v, JsonObject a) {
    v[3] = winners("DailyWinner", a.getAsJsonArray("dailyWinners"), "DAILY_SCORE", null).toString();
    v[4] = winners("MonthlyWinner", a.getAsJsonArray("monthlyWinners"), "DAILY_SCORE", null).toString();
    v[5] = a.getAsJsonObject("schedules").toString();
    v[6] = a.get("maintenance").getAsBoolean();
    v[7] = a.get("pointsPerCombo").getAsInt();
    v[8] = numberList(a.getAsJsonArray("rewardValues"));
    v[9] = a.get("rulesText").getAsString();
    v[10] = wrap("SCORVIA_LEVEL_UP", a.getAsJsonArray("levels")).toString();
    v[11] = numberList(a.getAsJsonArray("luckyNumbers"));
    v[12] = a.get("friendBoostPercent").getAsInt();
    v[13] = a.get("minimumRechargeClaim").getAsInt();
    v[14] = a.get("movesAllowed").getAsInt();
    v[18] = a.get("version").getAsFloat();
    v[19] = winners("YesterdayDailyWinner", a.getAsJsonArray("dailyWinnerList"), "DAILY_SCORE",
        "DAILY_WINNER_AMOUNT").toString();
    v[20] = winners("YesterdayMonthlyWinner", a.getAsJsonArray("monthlyWinnerList"), "MONTHLY_SCORE",
        "MONTHLY_WINNER_AMOUNT").toString();
    v[21] = a.get("maxFriendBoostPercent").getAsInt();
    v[22] = a.get("dailyWinnerPrize").getAsInt();
    v[23] = a.get("monthlyWinnerPrize").getAsInt();
    v[24] = a.get("luckyWinnerPrize").getAsInt();
    v[25] = a.get("day").getAsInt();
    v[26] = numberList(a.getAsJsonArray("powerUpValues"));
    v[27] = a.get("storeLink").getAsString();
    v[28] = a.get("updateLink").getAsString();
    v[29] = a.get("month").getAsInt();
    v[31] = wrap("SCORVIA_BOOSTERS", a.getAsJsonArray("boosters")).toString();
    v[32] = a.get("maxGroupsPerPlayer").getAsInt();
    v[33] = numberList(a.getAsJsonArray("roomWeights"));
    v[34] = wrap("SCORVIA_ADS", a.getAsJsonArray("ads")).toString();
  }

  // ---- the game's texts ----

  /** Rank rows as the game reads them ("UserRanks"). */
  static String userRanks(JsonArray rows) {
    JsonArray out = new JsonArray();
    for (JsonElement e : rows) {
      JsonObject r = e.getAsJsonObject();
      JsonObject row = new JsonObject();
      row.addProperty("USER_NAME", r.get("name").getAsString());
      row.addProperty("OBJECT_ID", r.get("objectId").getAsString());
      row.addProperty("INSTALLATION_ID", r.get("installationId").getAsString());
      row.addProperty("FRIENDS_COUNT", r.get("friendsCount").getAsInt());
      row.addProperty("DAILY_SCORE", r.has("daily") ? r.get("daily").getAsDouble() : 0);
      row.addProperty("MONTHLY_SCORE", r.get("monthly").getAsDouble());
      row.addProperty("USER_RANK", r.get("rank").getAsLong());
      row.addProperty("STATUS", r.get("online").getAsBoolean() ? 1 : 0);
      out.add(row);
    }
    return wrap("UserRanks", out).toString();
  }

  private static JsonObject winners(String arrayName, JsonArray rows, String scoreKey, String amountKey) {
    JsonArray out = new JsonArray();
    for (JsonElement e : rows) {
      JsonObject r = e.getAsJsonObject();
      JsonObject row = new JsonObject();
      row.addProperty("OBJECT_ID", r.get("objectId").getAsString());
      row.addProperty("USER_NAME", r.get("name").getAsString());
      row.addProperty(scoreKey, r.get("score").getAsDouble());
      if (amountKey != null) {
        row.addProperty("INSTALLATION_ID", r.get("installationId").getAsString());
        row.addProperty("FRIENDS_COUNT", r.get("friendsCount").getAsInt());
        row.addProperty(amountKey, r.get("amount").getAsDouble());
      }
      out.add(row);
    }
    return wrap(arrayName, out);
  }

  private static JsonObject wrap(String name, JsonElement content) {
    JsonArray array;
    if (content.isJsonArray()) {
      array = content.getAsJsonArray();
    } else {
      array = new JsonArray();
      array.add(content);
    }
    JsonObject o = new JsonObject();
    o.add(name, array);
    return o;
  }

  /** A number list as the game reads it: "[5,10,85]". */
  static String numberList(JsonArray numbers) {
    StringBuilder s = new StringBuilder("[");
    for (int i = 0; i < numbers.size(); ++i) {
      if (i > 0) s.append(',');
      s.append(plain(numbers.get(i).getAsDouble()));
    }
    return s.append(']').toString();
  }

  /** A decimal without exponent or trailing zeros: 1234.5, 7, 0. */
  static String plain(double value) {
    if (value == 0) return "0";
    return BigDecimal.valueOf(value).stripTrailingZeros().toPlainString();
  }

  // ---- helpers ----

  private JsonObject userPayload() throws BackendException {
    requireBackend();
    if (client.userId.isEmpty()) throw new BackendException(BackendException.Kind.NOT_FOUND, "no user record yet");
    JsonObject p = new JsonObject();
    p.addProperty("userId", client.userId);
    return p;
  }

  private void requireBackend() throws BackendException {
    if (backend == null || client == null) {
      throw new BackendException(BackendException.Kind.FAILURE, "the contest database is not open");
    }
  }

  private JsonObject call(String function, JsonObject payload) throws BackendException {
    requireBackend();
    String answer = backend.call(function, payload.toString());
    try {
      return JsonParser.parseString(answer).getAsJsonObject();
    } catch (RuntimeException e) {
      throw new BackendException(BackendException.Kind.FAILURE, function + ": malformed answer", e);
    }
  }

  private static String field(JsonObject answer, String key) throws BackendException {
    if (!answer.has(key)) throw new BackendException(BackendException.Kind.FAILURE, "answer without " + key);
    return answer.get(key).getAsString();
  }

  /** A host number for a payload; a value that JSON cannot hold is sent as text and refused. */
  private static JsonElement number(double value) {
    JsonObject holder = new JsonObject();
    if (Double.isFinite(value)) holder.addProperty("v", value);
    else holder.addProperty("v", Double.toString(value));
    return holder.get("v");
  }

  private static String text(String s) {
    return s == null ? "" : s;
  }

  private static void log(String what, Exception e) {
    System.err.println("contest service: " + what + ": " + e.getMessage());
  }
}
