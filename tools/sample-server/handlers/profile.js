'use strict';
// The session user's profile: the record the profile editor shows
// ("user/info"), one field changed at a time ("user/editInfo"), and new
// avatar or background pictures ("user/uploadUserIcon", multipart: "type"
// "1" avatar or "2" background, the picture as the file part "files[]").
// Uploaded pictures are kept in the handler's state and served back by
// GET "user/picture?name=…", the address the profile then carries.
//
// Refusals: 1 no session; 992 a field the server does not take or a value
// outside its rules (lengths in UTF-16 units as the client counts them,
// codes outside their lists, a birthday that is not a past "yyyy-MM-dd"
// date, another user's id); 991 no picture, not a PNG or JPEG, or too large.

const { helpers } = require('./accounts');

const { text, ok, refuse, sessionAccount } = helpers;

const REFUSALS = {
  session: { respCode: '1', respDesc: '请先登录' },
  noField: { respCode: '992', respDesc: '没有要修改的资料' },
  nickname: { respCode: '992', respDesc: '昵称应为1到12个字' },
  remark: { respCode: '992', respDesc: '个性签名最多40个字' },
  sex: { respCode: '992', respDesc: '性别不正确' },
  birthday: { respCode: '992', respDesc: '出生日期不正确' },
  education: { respCode: '992', respDesc: '教育程度不正确' },
  work: { respCode: '992', respDesc: '基层经验不正确' },
  otherUser: { respCode: '992', respDesc: '只能修改自己的资料' },
  type: { respCode: '991', respDesc: '图片类型不正确' },
  picture: { respCode: '991', respDesc: '请选择一张图片' },
  notPicture: { respCode: '991', respDesc: '只能上传PNG或JPEG图片' },
  tooLarge: { respCode: '991', respDesc: '图片太大' },
};

// Region codes the demo accounts use, with their names.
const REGION_NAMES = {
  11: '北京', 12: '天津', 31: '上海', 32: '江苏', 33: '浙江', 37: '山东', 42: '湖北', 44: '广东', 50: '重庆', 51: '四川',
};

const EMOJI = /\p{Extended_Pictographic}/u;
const SHANGHAI_OFFSET_MS = 8 * 60 * 60 * 1000;
const DATE = /^(\d{4})-(\d{2})-(\d{2})$/;

function regionRecord(region) {
  const id = text(region?.provinceId ?? region);
  return { provinceId: id, provinceName: REGION_NAMES[id] ?? text(region?.provinceName ?? id) };
}

function profileOf(account) {
  const info = account.userInfo ?? {};
  const provinces = (info.provinces ?? []).map(regionRecord);
  return {
    userId: text(info.userId),
    userName: text(info.userName),
    nickname: text(info.nickname ?? info.nickName),
    remark: text(info.remark),
    sex: text(info.sex),
    birthday: text(info.birthday),
    education: text(info.education),
    basicWorkExp: text(info.basicWorkExp),
    basicWorkYear: text(info.basicWorkYear),
    iconName: text(info.iconName),
    background: text(info.background),
    telphone: text(info.telphone),
    email: text(info.email),
    provinceCount: text(account.provinceCount ?? provinces.length),
    sysMsgCount: text(account.sysMsgCount ?? '0'),
    provinces,
  };
}

function info(ctx) {
  const account = sessionAccount(ctx);
  if (!account) return refuse(REFUSALS.session);
  return ok('操作成功', profileOf(account));
}

// Whether the text is a real calendar date not after the server's today in
// Shanghai time (the candidates' day): between 00:00 and 08:00 there the UTC
// date is still yesterday's.
function isPastDate(value, now) {
  const match = DATE.exec(value);
  if (!match) return false;
  const [year, month, day] = match.slice(1).map(Number);
  const date = new Date(Date.UTC(year, month - 1, day));
  const real = date.getUTCFullYear() === year && date.getUTCMonth() === month - 1 && date.getUTCDate() === day;
  return real && year >= 1900 && date.getTime() <= now + SHANGHAI_OFFSET_MS;
}

function codeIn(value, first, last) {
  const number = Number(text(value));
  return Number.isInteger(number) && number >= first && number <= last ? number : null;
}

// The changes one request asks for, or the refusal.
function changesFor(params, account, now) {
  const changes = {};
  if (params.nickname !== undefined) {
    const nickname = text(params.nickname);
    if (nickname.trim() === '' || nickname.length > 12 || EMOJI.test(nickname)) return { refusal: REFUSALS.nickname };
    changes.nickname = nickname;
    changes.nickName = nickname;
  }
  if (params.remark !== undefined) {
    const remark = text(params.remark);
    if (remark.trim() === '' || remark.length > 40 || EMOJI.test(remark)) return { refusal: REFUSALS.remark };
    changes.remark = remark;
  }
  if (params.sex !== undefined) {
    const sex = codeIn(params.sex, 1, 2);
    if (sex === null) return { refusal: REFUSALS.sex };
    changes.sex = String(sex);
  }
  if (params.birthday !== undefined) {
    if (!isPastDate(text(params.birthday), now)) return { refusal: REFUSALS.birthday };
    changes.birthday = text(params.birthday);
  }
  if (params.education !== undefined) {
    const education = codeIn(params.education, 1, 5);
    if (education === null) return { refusal: REFUSALS.education };
    changes.education = String(education);
  }
  if (params.basicWorkExp !== undefined || params.basicWorkYear !== undefined) {
    const kind = codeIn(params.basicWorkExp, 1, 6);
    const years = codeIn(params.basicWorkYear, 0, 3);
    if (kind === null || years === null || (kind === 6) !== (years === 0)) return { refusal: REFUSALS.work };
    if (params.userId !== undefined && text(params.userId) !== text(account.userInfo?.userId)) {
      return { refusal: REFUSALS.otherUser };
    }
    changes.basicWorkExp = String(kind);
    changes.basicWorkYear = String(years);
  }
  if (Object.keys(changes).length === 0) return { refusal: REFUSALS.noField };
  return { changes };
}

function editInfo(ctx) {
  const account = sessionAccount(ctx);
  if (!account) return refuse(REFUSALS.session);
  const { changes, refusal } = changesFor(ctx.params ?? {}, account, ctx.server.now());
  if (refusal) return refuse(refusal);
  account.userInfo = { ...(account.userInfo ?? {}), ...changes };
  return ok('修改成功');
}

function pictureType(bytes) {
  if (bytes.length >= 8 && bytes.subarray(0, 8).equals(Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]))) {
    return 'image/png';
  }
  if (bytes.length >= 3 && bytes[0] === 0xff && bytes[1] === 0xd8 && bytes[2] === 0xff) return 'image/jpeg';
  return null;
}

// The address the API is reached at, as the client used it.
function apiBase(ctx) {
  const url = ctx.request.url;
  return `http://${ctx.headers.host}${url.slice(0, url.indexOf('/qxapp_server/') + '/qxapp_server/'.length)}`;
}

function uploadIcon(ctx) {
  const account = sessionAccount(ctx);
  if (!account) return refuse(REFUSALS.session);
  const type = text(ctx.fields.type);
  if (type !== '1' && type !== '2') return refuse(REFUSALS.type);
  const file = ctx.files.find((f) => f.field === 'files[]');
  if (!file || file.size === 0) return refuse(REFUSALS.picture);
  if (file.base64 === undefined) return refuse(REFUSALS.tooLarge);
  const bytes = Buffer.from(file.base64, 'base64');
  const contentType = pictureType(bytes);
  if (!contentType) return refuse(REFUSALS.notPicture);
  ctx.state.uploaded += 1;
  const name = `${text(account.userInfo.userId)}-${type === '1' ? 'icon' : 'background'}-${ctx.state.uploaded}`;
  ctx.state.pictures[name] = { contentType, base64: file.base64 };
  const url = `${apiBase(ctx)}user/picture?name=${encodeURIComponent(name)}`;
  account.userInfo = { ...account.userInfo, [type === '1' ? 'iconName' : 'background']: url };
  return ok('上传成功', { url });
}

function picture(ctx) {
  const stored = ctx.state.pictures[text(ctx.fields.name)];
  if (!stored) return { status: 404, raw: 'no such picture', contentType: 'text/plain; charset=utf-8' };
  return { rawBase64: stored.base64, contentType: stored.contentType };
}

const ROUTES = {
  'user/info': info,
  'user/editInfo': editInfo,
  'user/uploadUserIcon': uploadIcon,
  'user/picture': picture,
};

module.exports = {
  paths: Object.keys(ROUTES),
  initialState: () => ({ pictures: {}, uploaded: 0 }),
  handle: (ctx) => ROUTES[ctx.path](ctx),
};
